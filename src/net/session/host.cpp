#include "net/session/host.hpp"

#include <utility>

#include "net/core.hpp"

namespace kestrelan::net {

Host::Host(Core& core) : core_(core), session_(core.session), log_(core.log) {}

bool Host::zelt_serverStart(int wanted_port) {
    port = std::in_range<std::uint16_t>(wanted_port) ? std::optional(std::uint16_t(wanted_port)) : std::nullopt;
    if (port && core_.config.upnp_enabled && core_.port_mapping) core_.port_mapping->forward(*port);

    log_.debug("zelt_serverStart", "STARTING SERVER");
    session_.socketOrServer = open_socket();
    if (!session_.socketOrServer) log_.error("zelt_serverStart", "Could not start Server! Return of open_udp: none");
    if (!session_.socketOrServer || !start_punch_server()) {
        zelt_serverStop();
        return false;
    }

    core_.begin_session();
    session_.isServer = session_.isConnected = true;
    session_.playerhash = zelt_hash(session_.world.random()) + "-1";
    session_.note_player(session_.playerhash);
    log_.info("zelt_serverStart", "SERVER STARTED");
    return true;
}

std::unique_ptr<platform::UdpSocket> Host::open_socket() {
    platform::Network& network = session_.world.device().network();
    switch (core_.config.socketpick) {
        case 3: return port ? network.open_udp({.address = "", .port = *port}) : nullptr;
        case 2: return port ? network.open_udp({}) : nullptr;
        default:
            session_.world.show_message("Go to script: zelt_serverStart and decomment the one you use!");
            return nullptr;
    }
}

bool Host::start_punch_server() {
    PunchLayer* nubra = core_.nubra();
    if (!nubra) return true;

    log_.debug("zelt_serverStart", "LOADING Skelda PUNCH");
    nubra_playerlist_.clear();
    if (!nubra->nubra_createServer(*session_.socketOrServer, nubra_playerlist_)) {
        log_.error("zelt_serverStart",
                   "Could not start Skelda PUNCH server instance! Check nubra log, increase log level if neccesary.");
        return false;
    }
    nubra->nubra_serverSetData(1, core_.config.gamename);
    if (core_.config.nubra_provide_server_port) nubra->nubra_serverSetData(8, std::to_string(*port));
    return true;
}

void Host::zelt_serverStop() {
    log_.warning("zelt_serverStop", "STOPPING SERVER");
    if (PunchLayer* nubra = core_.nubra()) nubra->nubra_stopServer();
    core_.zelt_shutdown();
}

void Host::zelt_serverShutdown() {
    for (const Player& player : session_.players) zelt_serverDisconnect(player.hash);
    zelt_serverStop();
}

void Host::zelt_serverDisconnect(std::string_view player_hash) {
    constexpr std::string_view tag = "zelt_serverDisconnect";
    if (!session_.isServer) {
        return log_.warning(tag, "Tried to use server disconect function while running in client mode.");
    }
    Player* player = session_.player_of(player_hash);
    if (!player) return log_.warning(tag, "Player {} not found.", player_hash);
    if (player->kick_in) {
        return log_.warning(tag, "Tried to kick a player {} that had a kick already pending.", player_hash);
    }
    player->kick_in = core_.config.global_timeout;
    log_.info(tag, "Kicking player {}. Player has {}steps to disconnect", player_hash, *player->kick_in);
    session_.send(player->peer, encode(KickRequest{}), Delivery::signed_packet);
}

void Host::zelt_setData(int n, std::string_view text) {
    if (ServerInfo::has(n)) (n == 1 ? core_.config.gamename : server_data_.data(n)) = text;
    if (PunchLayer* nubra = core_.nubra()) nubra->nubra_serverSetData(n, text);
}

ServerInfo Host::server_info() const {
    ServerInfo info = server_data_;
    info.data(1) = core_.config.gamename;
    return info;
}

void Host::step() {
    if (PunchLayer* nubra = core_.nubra()) nubra->nubra_serverPunch();
    zelt_serverCheckConnections();
    zelt_serverProcessKicks();
    if (session_.started && core_.lan.beacon_due()) {
        core_.lan.zelt_serverBroadcast(*session_.socketOrServer, *port, server_info());
    }
}

void Host::punch_networking(const platform::NetworkEvent& event) {
    PunchLayer* nubra = core_.nubra();
    if (!nubra) return;
    nubra->nubra_serverNetworking(event);
    zelt_serverSyncPlayersNUBRA();
}

void Host::receive(const Arrival& datagram, const Message& message) {
    Player* player = session_.player_at(datagram.from);
    if (!player) return zelt_serverConnectNetworking(datagram.from, message);

    if (std::holds_alternative<Ping>(message)) {
        player->keepalive.ping_received();
        log_.debug("zelt_serverCheckConnectionsNetworking", "Ping recieved from{}.", datagram.from);
    }
    zelt_serverNetworking(datagram, message);
    session_.signed_packets.zelt_recieveSignedPackets(datagram.from, message);
}

void Host::zelt_serverNetworking(const Arrival& arrival, const Message& message) {
    Player* player = session_.player_at(arrival.from);
    if (!player) return;
    const std::string sender = player->hash;

    if (const auto* packet = std::get_if<VarGroupPacket>(&message)) {
        if (packet->owner == sender) core_.receiver.zelt_recieveVarGroup(*packet, arrival);
    } else if (const auto* values = std::get_if<GlobalSync>(&message)) {
        core_.pool.zelt_recieveGS(*values, sender);
    } else if (const auto* removed = std::get_if<ClientInstanceRemoved>(&message)) {
        core_.registry.remove_for_client(removed->hash, sender);
    } else if (const auto* change = std::get_if<RoomChange>(&message)) {
        log_.info("zelt_serverNetworking", "Player {} moved to room {}!", arrival.from, change->room);
        player->room = change->room;
        core_.rooms.client_entered(sender, change->room);
    } else if (const auto* chat = std::get_if<ChatPacket>(&message)) {
        core_.chat.receive_at_host(*chat, sender);
    } else if (std::holds_alternative<Bye>(message)) {
        log_.info("zelt_serverNetworking", "{} wants to disconnect", arrival.from);
        zelt_serverKickClient(arrival.from);
    }
}

}  // namespace kestrelan::net
