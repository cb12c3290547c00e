// Keeps each object's copies in its owner's room, and nowhere else, while devices change rooms.
#pragma once

#include <string>

#include "net/replication/registry.hpp"
#include "net/replication/sender.hpp"

namespace kestrelan::net {

class Rooms {
public:
    Rooms(Session& session, Registry& registry, GroupSender& sender)
        : session_(session), registry_(registry), sender_(sender) {}

    void zelt_roomend();
    void zelt_roomstart();
    /// On the host, once the client's new room is recorded.
    void client_entered(const std::string& player, RoomNumber room);

private:
    void leave_behind(Replica& replica);
    void zelt_serverBroadcastRoomChange(const std::string& mover, RoomNumber room);
    void zelt_serverAskPlayersToResync(RoomNumber room, std::string_view except);
    void zelt_serverRecreateInstancesLocal();

    Session& session_;
    Registry& registry_;
    GroupSender& sender_;
};

}  // namespace kestrelan::net
