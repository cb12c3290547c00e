/*
 * Routes the calls of the outer layers to one optional server, a map of clients by id, and the
 * list download. All of them share `context_`, so a new configuration starts by throwing them
 * away. Calls for a server that isn't running or a client that isn't known do no work and answer
 * false, zero or an empty value.
 */
#include "online/nubra.hpp"

namespace kestrelan::online {
namespace {

constexpr std::string_view not_started = "Server was not started.";

}  // namespace

void Nubra::nubra_config(const net::PunchConfig& config) {
    context_.config = config;
    // The server and the clients refer to this same context, so they must not live on while their
    // master or timeout changes under them.
    list_.forget();
    server_.reset();
    clients_.clear();
    Log(context_, Component::main).detail("Started.");
}

bool Nubra::nubra_createServer(platform::UdpSocket& socket, std::vector<Endpoint>& playerlist) {
    server_log_.detail("Starting...");
    // A server that is still running is replaced, along with its peers. The callback asks the
    // engine afresh each time and holds `this`, which stays valid because a Nubra can't be copied.
    server_.emplace(context_, socket, playerlist, [this](const Endpoint& peer) { return engine_.has_player_at(peer); });
    server_log_.detail("Started!");
    return true;
}

void Nubra::nubra_serverSetData(int n, std::string_view text) {
    if (auto* server = started_server()) server->set_data(n, text);
}

void Nubra::nubra_serverPunch() {
    if (auto* server = started_server()) server->step();
}

void Nubra::nubra_serverNetworking(const platform::NetworkEvent& event) {
    if (auto* server = started_server()) server->receive(event);
}

void Nubra::nubra_serverCommitData() {
    if (auto* server = started_server()) server->commit_data();
}

void Nubra::nubra_stopServer() {
    server_log_.detail("Stopping server...");
    // Has to be asked before the reset, after which both cases would look alike.
    server_log_.detail(server_ ? "Server stopped" : not_started);
    server_.reset();
}

std::optional<int> Nubra::nubra_createClient(platform::UdpSocket& socket, const Endpoint& server, bool direct_connect) {
    // The count is only a first guess. With clients 0, 1 and 2, of which 1 has been stopped, the
    // count is 2; that is taken, so the new client gets 3. The id of a stopped client can come
    // back later.
    int id = int(clients_.size());
    while (clients_.contains(id)) ++id;

    const Log log = client_log(id);
    log.detail("Starting...");
    // The client is built in its place in the map and keeps a reference to the socket, which must
    // therefore outlive it. If the start fails, the entry is removed again.
    if (!clients_.try_emplace(id, context_, id, socket, server).first->second.start(direct_connect)) {
        log.failure("Could not start Client!");
        nubra_stopClient(id);
        return std::nullopt;
    }
    log.detail("Started");
    return id;
}

bool Nubra::nubra_clientPunch(int id) {
    auto* client = find_client(id);
    if (!client) return false;
    if (client->step()) return true;
    // A client whose time is up is removed here, so after a false answer its id is unknown and the
    // caller need not stop it.
    nubra_stopClient(id);
    return false;
}

bool Nubra::nubra_clientIsConnected(int id) const {
    // The const getters look the id up themselves instead of through `find_client`, so asking for
    // an unknown one leaves no line in the log.
    return clients_.contains(id) && clients_.at(id).connected();
}

std::uint16_t Nubra::nubra_clientGetServerPort(int id) const {
    return clients_.contains(id) ? clients_.at(id).server().port : 0;
}

std::string Nubra::nubra_clientGetServerIP(int id) const {
    return clients_.contains(id) ? clients_.at(id).server().address : "";
}

void Nubra::nubra_clientNetworking(int id, const platform::NetworkEvent& event) {
    if (auto* client = find_client(id)) client->receive(event);
}

void Nubra::nubra_clientReadData(int id) {
    if (auto* client = find_client(id)) client->ask_for_data();
}

ServerData Nubra::received_data(int id) const {
    return clients_.contains(id) ? clients_.at(id).server_data() : ServerData{};
}

void Nubra::nubra_stopClient(int id) {
    const Log log = client_log(id);
    log.detail("Stopping client...");
    if (!find_client(id)) return;
    clients_.erase(id);
    log.detail("Client stopped...");
}

PunchServer* Nubra::started_server() {
    if (server_) return &*server_;
    server_log_.notice(not_started);
    return nullptr;
}

PunchClient* Nubra::find_client(int id) {
    if (clients_.contains(id)) return &clients_.at(id);
    client_log(id).detail("Client not found");
    return nullptr;
}

}  // namespace kestrelan::online
