// A player's life at the host: admission, keepalive, kicks and departure.
#include <algorithm>

#include "net/core.hpp"
#include "net/limits.hpp"

namespace kestrelan::net {
namespace {

bool compatible(const ClientGreetings& greetings, const Config& config) {
    return greetings.gamename == config.gamename && greetings.version >= version_mayor &&
           greetings.version < version_mayor + 100;
}

}  // namespace

void Host::zelt_serverConnectNetworking(const Endpoint& peer, const Message& message) {
    constexpr std::string_view tag = "zelt_serverConnectNetworking";
    log_.debug(tag, "SERVER: Checking connection attempts");
    if (std::holds_alternative<ConnectRequest>(message)) session_.send(peer, encode(ConnectAccept{}), Delivery::plain);

    const auto* greetings = std::get_if<ClientGreetings>(&message);
    if (!greetings) return;
    // With the punch layer in use it decides who may join: a greeting from an endpoint that it has not let through
    // would only be dropped again at the next datagram, after the other players had been told of a newcomer.
    if (core_.nubra() && std::ranges::find(nubra_playerlist_, peer) == nubra_playerlist_.end()) return;
    if (compatible(*greetings, core_.config)) return zelt_serverEventPlayerConnected(peer);
    log_.info(tag, "{} - Client kicked. Not compatible.", peer);
    refuse(peer);
}

void Host::zelt_serverEventPlayerConnected(const Endpoint& peer) {
    constexpr std::string_view tag = "zelt_serverEventPlayerConnected";
    log_.debug(tag, "Handling connection for {}...", peer);
    if (session_.playerlist.size() >= limits::players || !serverEventHandlerConnect(peer)) {
        log_.info(tag, "Connection for {} refused. Player will be disconnected.", peer);
        return refuse(peer);
    }

    const std::string hash = zelt_hash(session_.world.random()) + '-' + std::to_string(free_player_number());
    log_.info(tag, "CONNECTED TO CLIENT {} . Adding to the playermap with hash {}", peer, hash);
    session_.players.push_back({.peer = peer, .hash = hash, .keepalive = Keepalive(core_.config.global_timeout)});
    session_.note_player(hash);

    session_.send(peer, encode(ServerGreetings{hash}), Delivery::signed_packet);
    session_.send_to_clients(encode(PlayerConnected{hash}), Delivery::signed_packet, {.except = hash});
    core_.pool.zelt_sendGS(peer);
}

void Host::refuse(const Endpoint& peer) {
    session_.send(peer, encode(KickRequest{}), Delivery::plain);
    std::erase(nubra_playerlist_, peer);
}

int Host::free_player_number() const {
    int number = 1;
    while (std::ranges::count(session_.playerlist, number, zelt_getPlayerNumber) > 0) ++number;
    return number;
}

void Host::zelt_serverCheckConnections() {
    constexpr std::string_view tag = "zelt_serverCheckConnections";
    for (Player& player : session_.players) {
        const Keepalive::Step due = player.keepalive.step();
        if (due.ping) {
            log_.debug(tag, "SERVER: pinging {}...", player.peer);
            session_.send(player.peer, encode(Ping{}), Delivery::plain);
        }
        if (due.timed_out) {
            log_.warning(tag, "SERVER: PING FAILED! Disconnecting {}!", player.peer);
            return zelt_serverKickClient(player.peer);
        }
    }
}

void Host::zelt_serverProcessKicks() {
    for (Player& player : session_.players) {
        if (player.kick_in && --*player.kick_in < 0) return zelt_serverKickClient(player.peer);
    }
}

void Host::zelt_serverSyncPlayersNUBRA() {
    const auto unlisted = [this](const Player& player) {
        return std::ranges::find(nubra_playerlist_, player.peer) == nubra_playerlist_.end();
    };
    for (auto& players = session_.players;;) {
        const auto dropped = std::ranges::find_if(players, unlisted);
        if (dropped == players.end()) return;
        log_.info("zelt_serverSyncPlayersNUBRA", "SERVER: Registered, that a client disconnected via Skelda PUNCH.");
        zelt_serverEventPlayerDisconnected(dropped->peer);
    }
}

void Host::zelt_serverKickClient(Endpoint peer) {
    log_.info("zelt_serverKickClient", "KICKING {}", peer);
    zelt_serverEventPlayerDisconnected(peer);
    log_.info("zelt_serverKickClient", "KICKED {}", peer);
    std::erase(nubra_playerlist_, peer);
}

void Host::zelt_serverEventPlayerDisconnected(Endpoint peer) {
    const std::string hash = session_.player_at(peer)->hash;
    serverEventHandlerDisconnect(peer, hash);
    core_.registry.remove_objects_of(hash);
    session_.send_to_clients(encode(PlayerDisconnected{hash}), Delivery::signed_packet, {.except = hash});

    std::erase(session_.playerlist, hash);
    std::erase_if(session_.players, [&](const Player& player) { return player.peer == peer; });
    session_.signed_packets.forget(peer);  // Whoever joins from this endpoint next counts from 0 again.
}

}  // namespace kestrelan::net
