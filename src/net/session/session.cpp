#include "net/session/session.hpp"

#include <algorithm>

#include "net/find_by.hpp"
#include "net/limits.hpp"

namespace kestrelan::net {

Session::Session(runtime::World& world, const Log& log, SignedPackets::Transfer hand_on)
    : world(world),
      log(log),
      signed_packets(
          log, [this](const Endpoint& to, std::string_view bytes) { send(to, bytes, Delivery::plain); },
          std::move(hand_on)) {}

Player* Session::player_at(const Endpoint& peer) {
    return find_by(players, &Player::peer, peer);
}

Player* Session::player_of(std::string_view hash) {
    return find_by(players, &Player::hash, hash);
}

const Player* Session::player_of(std::string_view hash) const {
    return find_by(players, &Player::hash, hash);
}

std::optional<RoomNumber> Session::room_of(std::string_view hash) const {
    if (hash == playerhash) return room();
    const Player* player = player_of(hash);
    return player ? player->room : std::nullopt;
}

void Session::note_player(const std::string& hash) {
    if (std::ranges::find(playerlist, hash) != playerlist.end()) return;
    if (playerlist.size() >= limits::players) return log.warning("zelt_getPlayers", "Too many players to list.");
    playerlist.push_back(hash);
}

void Session::send(const Endpoint& to, std::string_view bytes, Delivery delivery) {
    if (!socketOrServer) return;
    if (delivery == Delivery::plain) {
        socketOrServer->send(to, bytes);
    } else {
        signed_packets.zelt_initSignedPacket(to, bytes);
    }
}

void Session::send_to_host(std::string_view bytes, Delivery delivery) {
    // Until it is connected a client does not even know the host's port for sure.
    if (isConnected && !isServer) send(server, bytes, delivery);
}

void Session::send_to_clients(std::string_view bytes, Delivery delivery, const Audience& audience) {
    for (const Player& player : players) {
        if (player.hash == audience.except || (audience.room && player.room != audience.room)) continue;
        send(player.peer, bytes, delivery);
    }
}

void Session::send_to_peers(std::string_view bytes, Delivery delivery) {
    isServer ? send_to_clients(bytes, delivery) : send_to_host(bytes, delivery);
}

void Session::close() {
    started = isServer = isConnected = false;
    clientStopped = true;
    socketOrServer.reset();
    signed_packets.forget_all();
    players.clear();
}

}  // namespace kestrelan::net
