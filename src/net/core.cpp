/*
 * Hands each step and each network event to the host or the client, as session.isServer tells, and
 * begins and ends sessions. Raw datagrams enter through zelt_networking; what the session unwraps
 * from signed packets comes back through hand_on. Both ways share one decoder, which drops what is
 * malformed.
 */
#include "net/core.hpp"

namespace kestrelan::net {

// The callback captures this, so a Core must stay at its address. The log and the LAN part are
// given the member config, which is declared, and so built, before them.
Core::Core(runtime::World& world, Config settings)
    : config(std::move(settings)),
      log(world.system(), config),
      session(world, log, [this](const Endpoint& peer, std::string_view inner) { hand_on(peer, inner); }),
      lan(world.device().network(), config, log) {}

bool Core::zelt_init() {
    constexpr std::string_view tag = "zelt_init";
    session.world.randomize();
    log.info(tag, "SETTING UP Skelda CORE");
    log.debug(tag, "Loaded configuration");
    if (config.config_version != 1) {
        session.world.show_message(
            "You need to update your Skelda configuration.#\r\n"
            "       Plese have a look at the changelog in the manual or on the marketplace page for more information.");
        log.debug(tag, "Config Version check NOT successful");
        return false;
    }
    log.debug(tag, "Config Version check successful");
    // Skipped when use_nubra is off or no layer is attached yet; attaching one later does not
    // configure it.
    if (nubra()) configure_punch_layer(*nubra());
    return true;
}

void Core::configure_punch_layer(PunchLayer& nubra) const {
    log.info("zelt_init", "Starting Skelda PUNCH...");
    // TRAFFIC, WARNING and ERROR silence the layer; at CHATDEBUG and INFO neither flag is set.
    nubra.nubra_config({.master_ip = config.nubra_master_ip,
                        .master_port = config.nubra_master_port,
                        .reconnect_interval = config.nubra_rctintv,
                        .timeout = config.global_timeout,
                        .stage_timeout = config.global_punch_stage_timeout,
                        .debug = config.debuglevel <= LogLevel::DEBUG,
                        .silent = config.debuglevel == LogLevel::TRAFFIC || config.debuglevel >= LogLevel::WARNING});
}

void Core::zelt_step() {
    log.step();
    if (!session.started) return;
    session.isServer ? host.step() : client.step();
    session.signed_packets.step();
    registry.step();
    // Read after the role's own step, so a connection made or lost in that step already counts.
    if (session.isConnected) sender.zelt_syncInstances();
}

void Core::zelt_networking(const platform::NetworkEvent& event) {
    if (!session.started) return;
    const Log::Blame blame(log, event.from);
    session.isServer ? host.punch_networking(event) : client.punch_networking(event);
    // The punch handling may have ended the session, so this is asked again before the socket is
    // dereferenced. Events of other sockets go no further.
    if (!session.started || event.socket != session.socketOrServer->id()) return;

    const Arrival datagram{event.from, event.data, Delivery::plain};
    if (const auto message = decode_from(event.from, event.data)) {
        session.isServer ? host.receive(datagram, *message) : client.receive(datagram, *message);
    }
}

void Core::hand_on(const Endpoint& peer, std::string_view inner) {
    const Arrival arrival{peer, inner, Delivery::signed_packet};
    if (const auto message = decode_from(peer, inner)) {
        // Skips the roles' receive, which takes raw datagrams, and marks the arrival as signed so
        // that the handlers can tell the two apart.
        session.isServer ? host.zelt_serverNetworking(arrival, *message)
                         : client.zelt_clientNetworking(arrival, *message);
    }
}

std::optional<Message> Core::decode_from(const Endpoint& peer, std::string_view bytes) const {
    std::optional<Message> message = decode(bytes);
    if (!message) log.warning("zelt_networking", "Dropped a malformed message from {}.", peer);
    return message;
}

// Clears what an earlier session left, a failed connection's mark included. The role and
// isConnected are not set here.
void Core::begin_session() {
    session.started = true;
    session.clientStopped = false;
    session.playerhash.clear();
    session.playerlist.clear();
    pool.open();
}

void Core::zelt_shutdown() {
    session.close();
    registry.forget_all();
    chat.close();
}

// The role is asked first, then whether a client is connected; a client still connecting is merely
// stopped. Without a session nothing happens.
void Core::leave() {
    if (session.isServer) {
        host.zelt_serverShutdown();
    } else if (session.isConnected) {
        client.zelt_clientDisconnect();
    } else if (session.started) {
        client.zelt_clientStop();
    }
}

}  // namespace kestrelan::net
