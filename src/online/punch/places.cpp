#include "online/punch/places.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace kestrelan::online {

std::vector<Endpoint> serve_in_turn(std::vector<Waiting> waiting, std::size_t budget,
                                    const std::function<void(const Endpoint&)>& send) {
    std::ranges::sort(waiting, [](const Waiting& one, const Waiting& other) {
        return std::tie(one.tier, one.served, one.came, one.endpoint) <
               std::tie(other.tier, other.served, other.came, other.endpoint);
    });
    std::vector<Endpoint> sent;
    for (const Waiting& next : waiting) {
        if (sent.size() >= budget) break;
        const auto same_address = [&](const Endpoint& endpoint) { return endpoint.address == next.endpoint.address; };
        if (std::ranges::any_of(sent, same_address)) continue;
        send(next.endpoint);
        sent.push_back(next.endpoint);
    }
    return sent;
}

}  // namespace kestrelan::online
