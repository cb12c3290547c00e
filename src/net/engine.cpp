/*
 * The interface that the rest of the program calls, passed on to the parts of one Core that the
 * engine owns. Session state, settings and lists live in that Core, so the getters read them
 * afresh at each call. Starting a host or a client first leaves whatever session is running.
 */
#include "net/engine.hpp"

#include "net/core.hpp"

namespace kestrelan::net {

Engine::Engine(runtime::World& world, Config config)
    : world_(world), core_(std::make_unique<Core>(world, std::move(config))) {}

// Defined here, where Core is a complete type, because the unique_ptr can't delete one that is
// only declared.
Engine::~Engine() = default;

// The live settings, not a copy. The punch layer gets its values in zelt_init, so a later change
// to them does not reach it by itself.
Config& Engine::config() {
    return core_->config;
}

// Only the address is kept, so the layer must outlive its use here. Attach it before zelt_init,
// which configures it.
void Engine::attach(PunchLayer& punch_layer) {
    core_->punch_layer = &punch_layer;
}

void Engine::attach(PortMapping& port_mapping) {
    core_->port_mapping = &port_mapping;
}

void Engine::allow_copies(Kind kind, Owners owners) {
    core_->registry.allow_copies(kind, owners);
}

bool Engine::zelt_isStarted() const {
    return core_->session.started;
}

// Also true on a client while the registry is creating a copy, so it does not tell the session's
// role at such a moment; Core reads session.isServer for that.
bool Engine::zelt_isServer() const {
    return core_->registry.creating_copy() || core_->session.isServer;
}

// Being connected is not enough: begin_session empties the player hash, and this stays false until
// there is a new one.
bool Engine::zelt_clientIsConnected() const {
    return core_->session.isConnected && !playerhash().empty();
}

bool Engine::zelt_clientConnectionFailed() const {
    return core_->session.clientStopped;
}

const std::string& Engine::playerhash() const {
    return core_->session.playerhash;
}

const std::vector<std::string>& Engine::zelt_getPlayers() const {
    return core_->session.playerlist;
}

// A bare pointer that does not keep the socket alive; null when the session has none.
platform::UdpSocket* Engine::socketOrServer() const {
    return core_->session.socketOrServer.get();
}

std::optional<std::uint16_t> Engine::port() const {
    return core_->host.port;
}

// The limit on clients is ignored. The earlier session is gone even when the start then fails.
bool Engine::zelt_serverStart(int port, int /*maxclients*/) {
    core_->leave();
    return core_->host.zelt_serverStart(port);
}

void Engine::zelt_serverStop() {
    core_->host.zelt_serverStop();
}

void Engine::zelt_serverShutdown() {
    core_->host.zelt_serverShutdown();
}

void Engine::zelt_serverDisconnect(std::string_view player_hash) {
    core_->host.zelt_serverDisconnect(player_hash);
}

bool Engine::has_player_at(const Endpoint& peer) const {
    return core_->session.player_at(peer) != nullptr;
}

void Engine::zelt_serverEventHandlerConnecting(ConnectHandler handler) {
    core_->host.serverEventHandlerConnect = std::move(handler);
}

void Engine::zelt_serverEventHandlerDisconnecting(DisconnectHandler handler) {
    core_->host.serverEventHandlerDisconnect = std::move(handler);
}

void Engine::zelt_setData(int n, std::string_view text) {
    core_->host.zelt_setData(n, text);
}

std::optional<std::string> Engine::zelt_getDataServer(int n) const {
    // The number is checked before data is asked for it, so one out of range gives nullopt.
    if (!ServerInfo::has(n)) return std::nullopt;
    return core_->host.server_info().data(n);
}

void Engine::zelt_commitData() {
    if (PunchLayer* nubra = core_->nubra()) nubra->nubra_serverCommitData();
}

// The name is kept in the settings in any case; a running host also writes it to its data under
// number 1.
void Engine::zelt_setGamename(std::string_view name) {
    core_->config.gamename = name;
    if (core_->session.isServer) zelt_setData(1, name);
}

const std::string& Engine::zelt_getGamename() const {
    return core_->config.gamename;
}

bool Engine::zelt_clientStart(const std::string& address, std::uint16_t port) {
    core_->leave();
    return core_->client.zelt_clientStart(address, port);
}

void Engine::zelt_clientDisconnect() {
    core_->client.zelt_clientDisconnect();
}

void Engine::zelt_clientStop() {
    core_->client.zelt_clientStop();
}

// The first match in the registry's order, or null. Replicas without an object are passed over, so
// a player known only by such a replica is not found.
runtime::Object* Engine::zelt_findPlayerInstance(Kind kind, std::string_view player_hash) const {
    for (const ReplicaPtr& replica : core_->registry.globalInstances()) {
        if (replica->object && replica->kind == kind && replica->player == player_hash) return replica->object.get();
    }
    return nullptr;
}

void Engine::zelt_syncGroupNow(std::string_view group, std::string_view other_group) {
    core_->sender.zelt_syncGroupNow(group, other_group);
}

const Value* Engine::zelt_globalGet(std::string_view name) const {
    return core_->pool.zelt_globalGet(name);
}

void Engine::zelt_globalSet(const std::string& name, const Value& value, Datatype datatype) {
    core_->pool.zelt_globalSet({name, datatype, value}, Delivery::signed_packet);
}

// Differs from zelt_globalSet in the delivery alone: plain, not in signed packets.
void Engine::zelt_globalSetFast(const std::string& name, const Value& value, Datatype datatype) {
    core_->pool.zelt_globalSet({name, datatype, value}, Delivery::plain);
}

void Engine::zelt_chatSend(const std::string& channel, std::string_view text, const std::string& addressee) {
    core_->chat.zelt_chatSend(channel, text, addressee);
}

void Engine::zelt_startLANsearch(int port, std::string_view game_filter) {
    core_->lan.zelt_startLANsearch(port, game_filter);
}

void Engine::zelt_stopLANsearch() {
    core_->lan.zelt_stopLANsearch();
}

// An entry of its own beside Core::zelt_networking, which ignores events while no session is
// started; a search gets its events here with or without one.
void Engine::zelt_networking_searchForBroadcasts(const platform::NetworkEvent& event) {
    core_->lan.zelt_networking_searchForBroadcasts(event);
}

// A reference to a list that is not the caller's; copy it to keep a result.
const std::vector<ServerEntry>& Engine::zelt_getLANServers() const {
    return core_->lan.zelt_getLANServers();
}

bool Engine::zelt_debugOverlayEnabled() const {
    return core_->config.debugoverlay;
}

}  // namespace kestrelan::net
