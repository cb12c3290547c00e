/*
 * Moves objects between rooms by removing copies where the owner no longer is and sending values
 * to where it now is. A client reports its new room to the host, which tells the other clients to
 * drop the mover's objects and then sends the values again. The host keeps the records of clients'
 * objects when their copies go, and makes new copies from them on entering the owner's room.
 */
#include "net/replication/rooms.hpp"

namespace kestrelan::net {

void Rooms::zelt_roomend() {
    if (!session_.isConnected) return;
    for (const ReplicaPtr& replica : registry_.snapshot()) {
        if (replica->object && !replica->stayAlive) leave_behind(*replica);
    }
    sender_.zelt_forceSyncLocalInstances(session_.playerhash);
}

void Rooms::leave_behind(Replica& replica) {
    if (replica.own()) {
        if (!replica.object->persistent) registry_.mp_unsync(replica);
        return;
    }
    // The caller's snapshot still holds the record, so it can be read below after the registry has
    // dropped it. The host keeps the record as the backup entry.
    if (!session_.isServer) registry_.forget(replica);
    if (replica.object->persistent) {
        session_.log.info("zelt_roomend", "Destroyed a persistent global instance {}!", replica.hash);
        replica.object->destroy();
    }
}

void Rooms::zelt_roomstart() {
    if (!session_.isConnected || session_.playerhash.empty()) return;
    if (session_.isServer) {
        zelt_serverBroadcastRoomChange(session_.playerhash, session_.room());
        zelt_serverRecreateInstancesLocal();
    } else {
        // The room goes out before the values.
        session_.send_to_host(encode(RoomChange{session_.room()}), Delivery::signed_packet);
        sender_.zelt_forceSyncLocalInstances(session_.playerhash);
    }
}

void Rooms::client_entered(const std::string& player, RoomNumber room) {
    // The mover's new room must be recorded by now, since the packets sent from here on are
    // addressed by the owner's room.
    zelt_serverBroadcastRoomChange(player, room);
    sender_.zelt_serverSendAllInstances(player);
    if (room != session_.room()) zelt_serverAskPlayersToResync(room, player);
}

void Rooms::zelt_serverAskPlayersToResync(RoomNumber room, std::string_view except) {
    session_.send_to_clients(encode(PleaseResync{}), Delivery::signed_packet, {.except = except, .room = room});
}

void Rooms::zelt_serverBroadcastRoomChange(const std::string& mover, RoomNumber room) {
    for (const ReplicaPtr& replica : registry_.snapshot()) {
        if (replica->player != mover || replica->zelt_isStayAlive()) continue;
        if (room != session_.room() && replica->object) replica->object->destroy();
        for (const Player& player : session_.players) {
            // If the mover goes from room 2 to room 3, players in rooms 2 and 5 are told to remove
            // the object and those in room 3 keep it.
            if (!player.room || *player.room == room) continue;
            session_.send(player.peer, encode(ServerInstanceRemoved{replica->hash}), Delivery::signed_packet);
        }
    }
    sender_.zelt_forceSyncLocalInstances(mover);
}

void Rooms::zelt_serverRecreateInstancesLocal() {
    for (const ReplicaPtr& backup : registry_.snapshot()) {
        // Only records without a live object, but with cached values to start from, are
        // candidates.
        if (backup->object || !backup->backed_up) continue;
        if (!session_.zelt_serverPlayerIsInRoom(backup->player, session_.room()) && !backup->zelt_isStayAlive())
            continue;

        if (const ReplicaPtr copy = registry_.create_copy(backup->kind, backup->hash, backup->player)) {
            // This replaces the backup record in the registry, hence the walk over a snapshot.
            registry_.enter_copy(copy);
            copy->object->end_step();  // It adopts the cached values before its first frame.
        }
    }
}

}  // namespace kestrelan::net
