/*
 * Holds the same entries under two keys: an ordered map by running number, and a multimap from
 * address to those numbers. Adding, claiming and expiring each remove entries through one shared
 * step that takes them out of both, so the two maps stay in agreement.
 */
#include "master/sightings.hpp"

#include <algorithm>

namespace kestrelan::master {
namespace {

constexpr std::size_t max_sightings = 4096;
constexpr std::ptrdiff_t max_per_address = 16;
// Shorter than a failed join, so that a stray copy of its line is not taken for the next attempt's.
constexpr Time lifetime = std::chrono::seconds(4);

}  // namespace

// A repeated endpoint gives up its old place and becomes the newest. One removal is enough for one
// new entry: the 17th port of an address replaces that address's own oldest, even in a full table.
void Sightings::add(const Endpoint& sender, Time now) {
    const auto [first, last] = by_address_.equal_range(sender.address);
    const auto same =
        std::find_if(first, last, [&](const auto& entry) { return by_age_.at(entry.second).sender == sender; });
    if (same != last) {
        forget(by_age_.find(same->second));
    } else if (std::distance(first, last) >= max_per_address) {
        forget_oldest_of(sender.address);
    } else if (by_age_.size() >= max_sightings) {
        forget(by_age_.begin());
    }
    by_age_.emplace(++lines_, Sighting{sender, now});
    by_address_.emplace(sender.address, lines_);
}

std::optional<std::uint16_t> Sightings::claim(const std::string& address) {
    const auto [first, last] = by_address_.equal_range(address);
    if (first == last) return std::nullopt;
    const auto newest = std::ranges::max_element(first, last, {}, [](const auto& entry) { return entry.second; });
    const auto sighting = by_age_.find(newest->second);
    // Copied first, because forgetting destroys the entry.
    const auto port = sighting->second.sender.port;
    forget(sighting);
    return port;
}

// Stops at the first entry that is young enough, which relies on `now` not running backwards
// between calls.
void Sightings::expire(Time now) {
    while (!by_age_.empty() && now - by_age_.begin()->second.when > lifetime) forget(by_age_.begin());
}

void Sightings::forget(std::map<Age, Sighting>::iterator sighting) {
    const auto [first, last] = by_address_.equal_range(sighting->second.sender.address);
    // This index goes first, as the search still reads the entry that `sighting` points to.
    by_address_.erase(std::find_if(first, last, [&](const auto& entry) { return entry.second == sighting->first; }));
    by_age_.erase(sighting);
}

void Sightings::forget_oldest_of(const std::string& address) {
    const auto [first, last] = by_address_.equal_range(address);
    const auto oldest = std::ranges::min_element(first, last, {}, [](const auto& entry) { return entry.second; });
    forget(by_age_.find(oldest->second));
}

}  // namespace kestrelan::master
