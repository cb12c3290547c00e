// How the game's objects join the sync layer and declare their variable groups.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "net/synced.hpp"

namespace kestrelan::rules {

/// In steps, for everything that a turn waits for.
inline constexpr int turn_interval = 10;

/// Registers an object of a kind that only the host may create; one that the joiner creates removes itself instead.
template <class HostOnly>
[[nodiscard]] bool sync_host_only(HostOnly& object) {
    object.mp_sync();
    if (object.engine().zelt_isServer()) return true;
    object.mp_unsync();
    object.destroy();
    return false;
}

/// Every group of the game is reliable, and sends only what has changed.
inline void add_smart_group(net::Synced& object, std::string_view name, std::span<const net::Variable> variables,
                            net::Datatype datatype, int interval) {
    object.mp_add(name, variables, datatype, interval);
    object.mp_setType(name, net::SyncType::SMART);
}
inline void add_smart_group(net::Synced& object, std::string_view name, std::initializer_list<net::Variable> variables,
                            net::Datatype datatype, int interval) {
    add_smart_group(object, name, std::span(variables.begin(), variables.size()), datatype, interval);
}

}  // namespace kestrelan::rules
