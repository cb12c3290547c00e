#include "master/sightings.hpp"

#include <algorithm>

namespace kestrelan::master {
namespace {

constexpr std::size_t max_sightings = 4096;
constexpr std::ptrdiff_t max_per_address = 16;
// Shorter than a failed join, so that a stray copy of its line is not taken for the next attempt's.
constexpr Time lifetime = std::chrono::seconds(4);

}  // namespace

void Sightings::add(const Endpoint& sender, Time now) {
    const auto [first, last] = by_address_.equal_range(sender.address);
    const auto same = std::find_if(first, last, [&](const auto& entry) { return entry.second.port == sender.port; });
    if (same != last) {
        same->second.when = now;
    } else if (by_address_.size() < max_sightings && std::distance(first, last) < max_per_address) {
        by_address_.emplace(sender.address, Sighting{sender.port, now});
    }
}

std::optional<std::uint16_t> Sightings::claim(const std::string& address) {
    const auto [first, last] = by_address_.equal_range(address);
    if (first == last) return std::nullopt;
    const auto newest = std::ranges::max_element(first, last, {}, [](const auto& entry) { return entry.second.when; });
    return by_address_.extract(newest).mapped().port;
}

void Sightings::expire(Time now) {
    std::erase_if(by_address_, [&](const auto& entry) { return now - entry.second.when > lifetime; });
}

}  // namespace kestrelan::master
