#include "net/session/client.hpp"

#include <utility>

#include "net/core.hpp"
#include "runtime/text.hpp"

namespace kestrelan::net {

Client::Client(Core& core) : core_(core), session_(core.session), log_(core.log) {}

bool Client::zelt_clientStart(const std::string& address, std::uint16_t port) {
    constexpr std::string_view tag = "zelt_clientStart";
    log_.debug(tag, "STARTING CLIENT");
    session_.socketOrServer = session_.world.device().network().open_udp({});
    if (!session_.socketOrServer) {
        log_.debug(tag, "Could not start Client! Return of open_udp: none");
        zelt_clientStop();
        return false;
    }

    session_.server = {address, port != 0 ? port : listed_port(address)};
    if (PunchLayer* nubra = core_.nubra()) {
        nubra_client_id_ = nubra->nubra_createClient(*session_.socketOrServer, session_.server, false);
        if (!nubra_client_id_) {
            log_.error(tag,
                       "Could not start Skelda PUNCH client instance! Check Skelda PUNCH log, increase log level if "
                       "neccesary.");
            zelt_clientStop();
            return false;
        }
    }

    core_.begin_session();
    client_timeout_ = 0;
    keepalive_ = Keepalive(core_.config.global_timeout);
    log_.info(tag, "CLIENT STARTED, will now connect with server {}", session_.server);
    return true;
}

std::uint16_t Client::listed_port(const std::string& address) const {
    if (!core_.config.nubra_provide_server_port || !core_.punch_layer) return 0;
    const std::vector<ServerEntry>* list = core_.punch_layer->nubra_downloadlist();
    if (!list) return 0;
    for (const ServerEntry& entry : *list) {
        if (entry.ip != address || entry.data(8).empty()) continue;
        return std::uint16_t(runtime::parse_whole(entry.data(8), 0, 65535).value_or(0));
    }
    return 0;
}

void Client::zelt_clientDisconnect() {
    constexpr std::string_view tag = "zelt_clientDisconnect";
    if (session_.isServer) {
        return log_.warning(tag, "Tried to use client disconect function while running in server mode.");
    }
    log_.info(tag, "Disconnecting on request.");
    session_.send(session_.server, encode(Bye{}), Delivery::plain);
    zelt_clientStop();
}

void Client::zelt_clientStop() {
    log_.warning("zelt_clientStop", "STOPPING CLIENT");
    if (const auto id = std::exchange(nubra_client_id_, std::nullopt)) core_.punch_layer->nubra_stopClient(*id);
    core_.zelt_shutdown();
}

void Client::step() {
    if (!session_.isConnected) {
        nubra_client_id_ ? punch() : zelt_clientConnect();
    } else if (session_.playerhash.empty()) {
        session_.send_to_host(encode(ClientGreetings{version, core_.config.gamename}), Delivery::plain);
    }
    if (session_.isConnected) zelt_clientCheckConnection();
}

void Client::punch() {
    PunchLayer& nubra = *core_.punch_layer;
    if (!nubra.nubra_clientPunch(*nubra_client_id_)) {
        log_.info("zelt_step", "CLIENT: Skelda PUNCH client is dead - connection propably failed.");
        return zelt_clientStop();
    }
    session_.isConnected = nubra.nubra_clientIsConnected(*nubra_client_id_);
    if (session_.isConnected) session_.server.port = nubra.nubra_clientGetServerPort(*nubra_client_id_);
}

void Client::zelt_clientConnect() {
    log_.debug("zelt_clientConnect", "Connecting with server {}", session_.server);
    session_.send(session_.server, encode(ConnectRequest{}), Delivery::plain);
    if (++client_timeout_ <= core_.config.global_timeout) return;
    log_.error("zelt_clientConnect", "Could not connect to server!");
    zelt_clientStop();
}

void Client::zelt_clientCheckConnection() {
    const Keepalive::Step due = keepalive_.step();
    if (due.ping) {
        log_.debug("zelt_clientCheckConnection", "CLIENT: pinging...");
        session_.send_to_host(encode(Ping{}), Delivery::plain);
    }
    if (due.timed_out) {
        log_.error("zelt_clientCheckConnection", "CLIENT: PING FAILED! Closing client!");
        zelt_clientStop();
    }
}

void Client::punch_networking(const platform::NetworkEvent& event) {
    if (nubra_client_id_) core_.punch_layer->nubra_clientNetworking(*nubra_client_id_, event);
}

void Client::receive(const Arrival& datagram, const Message& message) {
    if (!session_.isConnected) return zelt_clientConnectNetworking(datagram.from, message);
    if (datagram.from.address != session_.server.address) return;

    if (std::holds_alternative<Ping>(message)) {
        keepalive_.ping_received();
        log_.debug("zelt_clientCheckConnectionNetworking", "Ping recieved.");
    }
    zelt_clientNetworking(datagram, message);
    if (datagram.from == session_.server) session_.signed_packets.zelt_recieveSignedPackets(datagram.from, message);
}

void Client::zelt_clientConnectNetworking(const Endpoint& from, const Message& message) {
    if (nubra_client_id_ || from != session_.server || !std::holds_alternative<ConnectAccept>(message)) return;
    session_.isConnected = true;
    log_.info("zelt_clientConnectNetworking", "CONNECTED TO SERVER!");
}

void Client::zelt_clientNetworking(const Arrival& arrival, const Message& message) {
    if (const auto* packet = std::get_if<VarGroupPacket>(&message)) {
        core_.receiver.zelt_recieveVarGroup(*packet, arrival);
    } else if (const auto* greetings = std::get_if<ServerGreetings>(&message)) {
        take_greetings(greetings->hash);
    } else if (const auto* joined = std::get_if<PlayerConnected>(&message)) {
        session_.note_player(joined->hash);
        log_.info("zelt_clientNetworking", "Player {} connected.", joined->hash);
    } else if (const auto* left = std::get_if<PlayerDisconnected>(&message)) {
        std::erase(session_.playerlist, left->hash);
        log_.info("zelt_clientNetworking", "Player {} disconnected.", left->hash);
    } else if (const auto* values = std::get_if<GlobalSync>(&message)) {
        core_.pool.zelt_recieveGS(*values, "");
    } else if (const auto* removed = std::get_if<ServerInstanceRemoved>(&message)) {
        core_.registry.remove(removed->hash);
    } else if (const auto* chat = std::get_if<ChatPacket>(&message)) {
        core_.chat.receive_at_client(*chat);
    } else if (std::holds_alternative<KickRequest>(message)) {
        zelt_clientDisconnect();
    } else if (std::holds_alternative<PleaseResync>(message)) {
        core_.sender.zelt_forceSyncLocalInstances(session_.playerhash);
    }
}

void Client::take_greetings(const std::string& hash) {
    session_.playerhash = hash;
    session_.note_player(hash);
    core_.registry.sign_own_objects();
    log_.info("zelt_clientNetworking", "Got greetings from server");
    core_.rooms.zelt_roomstart();
}

}  // namespace kestrelan::net
