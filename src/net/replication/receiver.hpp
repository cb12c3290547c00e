// Applies received variable groups: to a network copy, made when the object is new, and to the host's cache.
#pragma once

#include <string_view>

#include "net/replication/registry.hpp"

namespace kestrelan::net {

class GroupReceiver {
public:
    GroupReceiver(Session& session, Registry& registry) : session_(session), registry_(registry) {}

    /// The host has checked that the sender is the owner whom the packet names.
    void zelt_recieveVarGroup(const VarGroupPacket& packet, const Arrival& arrival);

private:
    bool client_wants(const VarGroupPacket& packet) const;
    /// Why the packet may not touch that record, or make one when there is none; "" when it may.
    std::string_view objection(const VarGroupPacket& packet, const Replica* known) const;
    void drop(const VarGroupPacket& packet, std::string_view reason) const;
    bool belongs_here(const VarGroupPacket& packet) const;
    ReplicaPtr target_of(const VarGroupPacket& packet, const ReplicaPtr& known);
    void zelt_serverRecieveVarGroup(const VarGroupPacket& packet, Replica& replica, const Arrival& arrival);

    Session& session_;
    Registry& registry_;
};

}  // namespace kestrelan::net
