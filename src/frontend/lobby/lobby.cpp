/*
 * Lists the games found, four to a page, and starts the client for the chosen one. The base class
 * handles keys, paging and joining, while the two lobbies supply the search, the list and the
 * address text. Network events go to the engine or to nubra_, and step() reads the resulting list
 * afresh to refill the buttons.
 */
#include "frontend/lobby/lobby.hpp"

#include "frontend/lobby/buttons.hpp"
#include "frontend/menus/saved_field.hpp"

namespace kestrelan::frontend {

Lobby::Lobby(runtime::World& world, Kind kind, net::Engine& engine, const Globals& globals)
    : Object(world, kind), engine_(engine), globals_(globals) {}

void Lobby::join(int index, const char* failure) {
    const net::ServerEntry* server = entry(index);
    if (!server || engine_.zelt_isStarted()) return;  // Two keys can come down in one frame.

    // Compared before the client starts, so a game of another version costs no connection attempt.
    if (server->data(1) != game) {
        world().show_message("Game server or version is incompatible!");
    } else if (engine_.zelt_clientStart(server->ip, server->port)) {
        world().go_to(Room::zelt_rom_connecting);
    } else {
        world().show_message(failure);
    }
}

void Lobby::key_pressed(Key key) {
    if (key == key_of('R')) {
        start_search();
    } else if (key >= key_of('1') && key <= key_of('4')) {
        // Key 1 gives index 0 and key 4 gives index 3; ListOffset is left out.
        join(int(key) - int(key_of('1')), "Could not start client! Check your network configuration!");
    } else if (key == Key::escape && !engine_.zelt_isStarted()) {
        world().go_to(Room::rm_main_menu);
    }
}

void Lobby::step() {
    for (Lobby_button_parent& button : world().all<Lobby_button_parent>()) {
        // On the second page ListOffset is 4, so slot 2 shows index 6. An index beyond the list
        // passes no server, which leaves the button without a game to join.
        const int index = ListOffset + button.slot();
        button.show(caption_of(index), entry(index) ? std::optional(index) : std::nullopt);
    }
}

// The index must not be negative. The result points into the list's own storage, so use it at once
// and do not keep it across a change of the list.
const net::ServerEntry* Lobby::entry(int index) const {
    const auto* servers = list();
    return servers && index < std::ssize(*servers) ? &(*servers)[std::size_t(index)] : nullptr;
}

std::string Lobby::caption_of(int index) const {
    const std::string number = std::to_string(index + 1);
    const net::ServerEntry* server = entry(index);
    if (!server) return "... Searching for server " + number + " ...";
    // Each # starts a new line. Slots 2 and 3 hold the name and description that
    // start_server::start_hosting() stored.
    return "Server: " + number + "#" + server->data(2) + " " + address_of(*server) + "#" + server->data(3);
}

void lan_lobby::network_event(const platform::NetworkEvent& event) {
    engine().zelt_networking_searchForBroadcasts(event);
}

void lan_lobby::room_end() {
    engine().zelt_stopLANsearch();
}

void lan_lobby::start_search() {
    const auto port = port_in(lobby_port());
    // With a text that is no port this turns false, and list() then gives null instead of the
    // engine's results from an earlier search.
    searching_ = port.has_value();
    if (port) engine().zelt_startLANsearch(*port, game);
}

const std::vector<net::ServerEntry>* lan_lobby::list() const {
    return searching_ ? &engine().zelt_getLANServers() : nullptr;
}

std::string lan_lobby::address_of(const net::ServerEntry& server) const {
    return server.ip + ":" + std::to_string(server.port);
}

void online_lobby::network_event(const platform::NetworkEvent& event) {
    nubra_.nubra_downloadNetworking(event);
}

void online_lobby::start_search() {
    // The filters follow the order of the data slots: the game comes first, and the lobby port
    // fourth, where the host stores its port text.
    nubra_.nubra_downloadServerList({.filters = {game, "", "", lobby_port()}});
}

const std::vector<net::ServerEntry>* online_lobby::list() const {
    return nubra_.nubra_downloadlist();
}

}  // namespace kestrelan::frontend
