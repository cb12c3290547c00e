/*
 * Finds an object's groups and slots by name, and gives out slot indexes, which variable groups
 * keep instead of pointers.
 */
#include "net/replication/replica.hpp"

#include "net/find_by.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {

VarGroup* Replica::group_named(std::string_view name) {
    return find_by(groups, &VarGroup::name, name);
}

const Slot* Replica::slot_named(std::string_view name) const {
    return find_by(slots, &Slot::name, name);
}

std::size_t Replica::slot_for(std::string_view name) {
    // The distance from the first slot is its index, which stays valid when `push_back` moves the
    // slots.
    if (const Slot* slot = slot_named(name)) return std::size_t(slot - slots.data());
    slots.push_back({.name = std::string(name)});
    return slots.size() - 1;
}

std::size_t Replica::bytes_held() const {
    std::size_t bytes = 0;
    for (const Slot& slot : slots) {
        // A slot counts one value, the cached before the staged; `sent` is left out.
        const std::optional<Value>& value = slot.cached ? slot.cached : slot.staged;
        bytes += slot.name.size() + (value ? size_of(*value) : 0);
    }
    return bytes;
}

}  // namespace kestrelan::net
