// The named values that all devices of a session share without their belonging to any object.
#pragma once

#include <string_view>
#include <vector>

#include "net/session/session.hpp"

namespace kestrelan::net {

/// Two devices that set one value at nearly the same time may end with different ones; nothing reconciles them.
class Pool {
public:
    explicit Pool(Session& session) : session_(session) {}

    /// Starts anew and empty. Before its first start the pool takes nothing.
    void open();
    const std::vector<PoolEntry>& entries() const { return globalsync_; }

    const Value* zelt_globalGet(std::string_view name) const;
    void zelt_globalSet(const PoolEntry& entry, Delivery delivery);
    /// The host passes each value on to everyone but its sender.
    void zelt_recieveGS(const GlobalSync& message, std::string_view sender);
    /// The whole pool.
    void zelt_sendGS(const Endpoint& newcomer);

private:
    bool store(const PoolEntry& entry);

    Session& session_;
    bool open_ = false;
    std::vector<PoolEntry> globalsync_;
};

}  // namespace kestrelan::net
