// Sends variable groups: each own group when it is due, and many at once when players change rooms.
#pragma once

#include <string_view>

#include "net/replication/registry.hpp"

namespace kestrelan::net {

class GroupSender {
public:
    GroupSender(Session& session, const Registry& registry) : session_(session), registry_(registry) {}

    /// The step timer.
    void zelt_syncInstances();
    void zelt_syncGroupNow(std::string_view name, std::string_view other_name);
    /// Every value of one player's objects; on the host those of a client come from the cache.
    void zelt_forceSyncLocalInstances(std::string_view player);
    /// Every value of the objects of everyone but this player.
    void zelt_serverSendAllInstances(std::string_view except_player);

private:
    enum class Pass { due, forced };

    void force(Replica& replica);
    void zelt_syncSingleVarGroup(Replica& replica, const VarGroup& group, Pass pass);
    bool may_send(const Replica& replica, const VarGroup& group) const;
    void report_missing(std::string_view verb, const Replica& replica, const VarGroup& group) const;
    void transmit(const VarGroupPacket& packet, SyncType type);

    Session& session_;
    const Registry& registry_;
};

}  // namespace kestrelan::net
