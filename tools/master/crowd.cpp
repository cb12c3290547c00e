#include "master/crowd.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrelan::master {
namespace {

constexpr std::size_t max_addresses = 8192;
constexpr double half_life_in_seconds = 10;
// Below a sixteenth of one call: quiet for forty seconds at least.
constexpr double quiet = -4;

/// What one call now weighs.
double call_at(Time now) {
    return std::chrono::duration<double>(now).count() / half_life_in_seconds;
}

/// The binary logarithm of the sum of the two powers of two.
double sum(double a, double b) {
    return std::max(a, b) + std::log2(1 + std::exp2(-std::abs(a - b)));
}

}  // namespace

Busyness Crowd::call(const std::string& address, Time now) {
    if (busyness_.size() >= max_addresses && !busyness_.contains(address)) forget_the_quiet(now);
    const auto [entry, first] = busyness_.try_emplace(address, call_at(now));
    if (!first) entry->second = sum(entry->second, call_at(now));
    return entry->second;
}

void Crowd::forget_the_quiet(Time now) {
    std::erase_if(busyness_, [&](const auto& entry) { return entry.second - call_at(now) < quiet; });
    if (busyness_.size() < max_addresses / 2) return;

    std::vector<Busyness> all;
    all.reserve(busyness_.size());
    for (const auto& [address, busyness] : busyness_) all.push_back(busyness);
    const auto middle = all.begin() + std::ptrdiff_t(all.size() / 2);
    std::ranges::nth_element(all, middle);
    std::erase_if(busyness_, [&](const auto& entry) { return entry.second <= *middle; });
}

}  // namespace kestrelan::master
