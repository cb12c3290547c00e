#include "online/punch/places.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace kestrelan::online {

std::vector<Endpoint> serve_in_turn(std::vector<Waiting> waiting, std::size_t budget,
                                    const std::function<void(const Endpoint&)>& send) {
    // Their order, sorted by reference: a flood keeps thousands waiting, and this runs every step.
    std::vector<const Waiting*> order;
    order.reserve(waiting.size());
    for (const Waiting& each : waiting) order.push_back(&each);
    std::ranges::sort(order, [](const Waiting* one, const Waiting* other) {
        return std::tuple(one->served >= 0, one->tier, one->served, -one->heard, one->came, std::cref(one->endpoint)) <
               std::tuple(other->served >= 0, other->tier, other->served, -other->heard, other->came,
                          std::cref(other->endpoint));
    });
    std::vector<Endpoint> sent;
    for (const Waiting* next : order) {
        if (sent.size() >= budget) break;
        const auto same_address = [&](const Endpoint& endpoint) { return endpoint.address == next->endpoint.address; };
        if (std::ranges::any_of(sent, same_address)) continue;
        send(next->endpoint);
        sent.push_back(next->endpoint);
    }
    return sent;
}

}  // namespace kestrelan::online
