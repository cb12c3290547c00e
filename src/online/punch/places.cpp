#include "online/punch/places.hpp"

#include <algorithm>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace kestrelan::online {

bool comes_before(const Waiting& one, const Waiting& other) {
    return std::tuple(one.served >= 0, one.tier, one.served, -one.heard, one.came, std::cref(*one.endpoint)) <
           std::tuple(other.served >= 0, other.tier, other.served, -other.heard, other.came,
                      std::cref(*other.endpoint));
}

std::optional<std::uint64_t> endpoint_number(const Endpoint& endpoint) {
    // By hand, as every datagram of a flood comes this way: four numbers of one to three digits, each at most 255.
    std::uint64_t number = 0;
    int dots = 0;
    unsigned value = 0;
    int digits = 0;
    for (const char c : endpoint.address) {
        if (c == '.') {
            if (digits == 0 || ++dots > 3) return std::nullopt;
            number = number << 8 | value;
            value = 0;
            digits = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            value = value * 10 + unsigned(c - '0');
            if (value > 255) return std::nullopt;
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || dots != 3) return std::nullopt;
    return (number << 8 | value) << 16 | endpoint.port;
}

std::vector<Endpoint> serve_in_turn(const std::vector<Waiting>& waiting, std::size_t budget,
                                    const std::function<void(const Endpoint&)>& send) {
    // In a game one endpoint waits, if any: that needs no table.
    if (waiting.size() <= 1) {
        if (waiting.empty() || budget == 0) return {};
        send(*waiting.front().endpoint);
        return {*waiting.front().endpoint};
    }
    // An address is sent to once at most, so only the first of each address in the order can be: a flood keeps
    // thousands waiting from a few addresses, and this runs every step.
    std::unordered_map<std::string_view, const Waiting*> first_of_address;
    for (const Waiting& each : waiting) {
        const auto [first, is_new] = first_of_address.try_emplace(each.endpoint->address, &each);
        if (!is_new && comes_before(each, *first->second)) first->second = &each;
    }
    std::vector<const Waiting*> order;
    order.reserve(first_of_address.size());
    for (const auto& [address, first] : first_of_address) order.push_back(first);
    const std::size_t count = std::min(budget, order.size());
    std::ranges::partial_sort(order, order.begin() + std::ptrdiff_t(count),
                              [](const Waiting* one, const Waiting* other) { return comes_before(*one, *other); });
    std::vector<Endpoint> sent;
    for (std::size_t i = 0; i < count; ++i) {
        send(*order[i]->endpoint);
        sent.push_back(*order[i]->endpoint);
    }
    return sent;
}

}  // namespace kestrelan::online
