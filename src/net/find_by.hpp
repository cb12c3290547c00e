// Looking up one of a few records by a field, where a map would lose their order.
#pragma once

#include <iterator>

namespace kestrelan::net {

/// The first record whose field has that value, or null.
template <class Records, class Member, class Key>
auto find_by(Records& records, Member field, const Key& key) -> decltype(std::data(records)) {
    for (auto& record : records) {
        if (record.*field == key) return &record;
    }
    return nullptr;
}

}  // namespace kestrelan::net
