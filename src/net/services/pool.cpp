#include "net/services/pool.hpp"

#include <cassert>

#include "net/find_by.hpp"
#include "net/limits.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {
namespace {

std::size_t size_of_entry(const PoolEntry& entry) {
    return entry.name.size() + size_of(entry.value);
}

}  // namespace

void Pool::open() {
    open_ = true;
    globalsync_.clear();
}

const Value* Pool::zelt_globalGet(std::string_view name) const {
    const PoolEntry* entry = find_by(globalsync_, &PoolEntry::name, name);
    return entry ? &entry->value : nullptr;
}

void Pool::zelt_globalSet(const PoolEntry& entry, Delivery delivery) {
    assert(fits(entry.value, entry.datatype));
    if (!open_) return;
    session_.log.debug("zelt_globalSet", "Global Sync: Setting {} to {}", entry.name, text_of(entry.value));
    if (store(entry)) session_.send_to_peers(encode(GlobalSync{{entry}}), delivery);
}

void Pool::zelt_recieveGS(const GlobalSync& message, std::string_view sender) {
    for (const PoolEntry& entry : message.entries) {
        if (!store(entry)) continue;
        session_.send_to_clients(encode(GlobalSync{{entry}}), Delivery::signed_packet, {.except = sender});
    }
}

void Pool::zelt_sendGS(const Endpoint& newcomer) {
    session_.send(newcomer, encode(GlobalSync{globalsync_}), Delivery::signed_packet);
}

bool Pool::store(const PoolEntry& entry) {
    std::size_t others = 0;
    std::size_t bytes = size_of_entry(entry);
    for (const PoolEntry& other : globalsync_) {
        if (other.name == entry.name) continue;
        ++others;
        bytes += size_of_entry(other);
    }
    if (others >= limits::pool_entries || bytes > limits::pool_bytes) {
        session_.log.warning("zelt_recieveGS", "Global Sync: No room for {:.32}.", entry.name);
        return false;
    }

    PoolEntry* known = find_by(globalsync_, &PoolEntry::name, entry.name);
    (known ? *known : globalsync_.emplace_back()) = entry;
    return true;
}

}  // namespace kestrelan::net
