/*
 * Finds the way through the menus from a table of rooms and the caption to press in each. No
 * progress is stored: `follow` looks at the current room on every call, so a player can start from
 * any room in its table.
 */
#include "support/menu_paths.hpp"

#include <initializer_list>

#include "app/game_state.hpp"

namespace kestrelan::support {

namespace {

struct Signpost {
    Room room;
    const char* caption;
};

bool follow(sim::Device& device, app::Game& game, std::initializer_list<Signpost> way, Room goal) {
    const runtime::World& world = game.state().world;
    // Answers false even in the goal room until the transition is over, and so presses nothing
    // twice during it.
    if (world.exists(Kind::ulv_goto_room) || world.message_open()) return false;
    for (const Signpost& next : way) {
        // The caption may not be there yet, as with a lobby that has found no server; a later call
        // then presses it.
        if (world.room() == next.room && device.shows(next.caption)) device.press(next.caption);
    }
    return world.room() == goal;
}

constexpr Signpost to_new_game{Room::rm_main_menu, "New Game/Deck"};

}  // namespace

bool head_for_new_game(sim::Device& device, app::Game& game) {
    return follow(device, game, {to_new_game}, Room::rm_new_server);
}

bool head_for_hosting(sim::Device& device, app::Game& game) {
    return follow(device, game, {to_new_game, {Room::rm_new_server, "Start Server"}}, Room::zelt_rom_demo);
}

bool head_for_joining(sim::Device& device, app::Game& game, LobbyType lobby) {
    const char* to_lobby = lobby == LobbyType::lan ? "Join Wifi Lan Server" : "Join Wifi Online Server";
    return follow(
        device, game,
        {{Room::rm_main_menu, to_lobby}, {Room::rm_lan_lobby, "Server: 1"}, {Room::rm_online_lobby, "Server: 1"}},
        Room::zelt_rom_demo);
}

}  // namespace kestrelan::support
