#include "online/punch/places.hpp"

#include <algorithm>
#include <string>

namespace kestrelan::online {
namespace {

auto at_address(std::string_view address) {
    return [address](const Places::Place& place) { return place.endpoint.address == address; };
}

}  // namespace

Places::Taken Places::take(const Endpoint& endpoint, const MayYield& may_yield) {
    if (contains(endpoint)) return {.placed = true};
    const auto held = std::size_t(std::ranges::count_if(places_, at_address(endpoint.address)));
    if (places_.size() < size_ && held < share_) {
        places_.push_back({endpoint});
        return {.placed = true};
    }
    const auto victim = victim_for(endpoint.address, may_yield);
    if (victim == places_.end()) return {};
    Taken taken{.placed = true, .displaced = victim->endpoint};
    places_.erase(victim);
    places_.push_back({endpoint});
    return taken;
}

bool Places::contains(const Endpoint& endpoint) const {
    return std::ranges::any_of(places_, [&](const Place& place) { return place.endpoint == endpoint; });
}

bool Places::holds_address(std::string_view address) const {
    return std::ranges::any_of(places_, at_address(address));
}

std::vector<Places::Place>::iterator Places::victim_for(std::string_view address, const MayYield& may_yield) {
    const auto yields = [&](const Place& place) { return !may_yield || may_yield(place.endpoint); };
    if (holds_address(address)) {
        return std::ranges::find_if(places_,
                                    [&](const Place& place) { return at_address(address)(place) && yields(place); });
    }
    // The oldest place of the address that holds the most.
    const auto holdings = [&](const Place& place) {
        return std::ranges::count_if(places_, [&](const Place& other) {
            return other.endpoint.address == place.endpoint.address && yields(other);
        });
    };
    auto victim = places_.end();
    std::ptrdiff_t most = 0;
    for (auto place = places_.begin(); place != places_.end(); ++place) {
        if (!yields(*place)) continue;
        if (const auto held = holdings(*place); held > most) {
            most = held;
            victim = place;
        }
    }
    return victim;
}

void serve_in_turn(std::vector<Places::Place*> first, std::vector<Places::Place*> second, long step, std::size_t budget,
                   const std::function<void(const Endpoint&)>& send) {
    const auto longest_waiting = [](const Places::Place* one, const Places::Place* other) {
        return one->served < other->served;
    };
    std::ranges::stable_sort(first, longest_waiting);
    std::ranges::stable_sort(second, longest_waiting);
    first.insert(first.end(), second.begin(), second.end());

    std::vector<std::string_view> addresses;
    for (Places::Place* place : first) {
        if (addresses.size() >= budget) return;
        if (std::ranges::find(addresses, place->endpoint.address) != addresses.end()) continue;
        addresses.push_back(place->endpoint.address);
        place->served = step;
        send(place->endpoint);
    }
}

}  // namespace kestrelan::online
