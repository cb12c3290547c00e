#include "master/callers.hpp"

#include <algorithm>
#include <tuple>

namespace kestrelan::master {
namespace {

/// Twice as busy, that is.
constexpr Busyness clearly_busier = 1;

}  // namespace

void CallerTable::note(const std::string& address, Busyness busyness) {
    const auto holding = by_address_.find(address);
    if (holding != by_address_.end()) holding->second.busyness = std::max(holding->second.busyness, busyness);
}

bool CallerTable::make_room(const std::string& address, Busyness busyness) {
    const auto own = by_address_.find(address);
    const std::size_t held = own == by_address_.end() ? 0 : own->second.callers.size();
    if (held >= share_) {
        close_oldest_of(own);
        return true;
    }
    if (callers_.size() < size_) return true;

    // Handing a place from one address to another must leave the two more even than they were, or it would only
    // trade one caller for another; so between equals the one that came first keeps its place.
    const auto other = most_deserving_to_yield();
    const auto& [callers, other_busyness] = other->second;
    if (std::tuple(callers.size(), other_busyness) < std::tuple(held + 1, busyness + clearly_busier)) return false;
    close_oldest_of(other);
    return true;
}

Caller& CallerTable::add(Caller caller, Busyness busyness) {
    const auto id = caller.connection->id();
    auto& holding = by_address_.try_emplace(caller.address(), Holding{{}, busyness}).first->second;
    holding.callers.push_back(id);
    holding.busyness = std::max(holding.busyness, busyness);
    return callers_.emplace(id, std::move(caller)).first->second;
}

Caller CallerTable::take(Callers::iterator caller) {
    const auto holding = by_address_.find(caller->second.address());
    std::erase(holding->second.callers, caller->first);
    if (holding->second.callers.empty()) by_address_.erase(holding);
    return std::move(callers_.extract(caller).mapped());
}

std::map<std::string, CallerTable::Holding>::iterator CallerTable::most_deserving_to_yield() {
    return std::ranges::max_element(by_address_, {}, [](const auto& entry) {
        return std::tuple(entry.second.callers.size(), entry.second.busyness);
    });
}

void CallerTable::close_oldest_of(std::map<std::string, Holding>::iterator holding) {
    erase(callers_.find(holding->second.callers.front()));
}

}  // namespace kestrelan::master
