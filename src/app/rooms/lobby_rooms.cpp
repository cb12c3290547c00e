// The two lobbies and the connecting screen.
#include "app/rooms/emblem.hpp"
#include "app/rooms/rooms.hpp"
#include "app/rooms/screen.hpp"
#include "frontend/lobby/buttons.hpp"
#include "frontend/lobby/connecting.hpp"
#include "frontend/lobby/lobby.hpp"
#include "ui/palette.hpp"

namespace kestrelan::app {
namespace {

using namespace frontend;

// Both lobbies share these controls and differ in the lobby object and the hint.
void place_lobby_controls(runtime::World& world, const char* hint) {
    for (int slot = 0; slot < Lobby::page_size; ++slot) {
        // Slots fill two columns row by row, and `slot / 2` drops the remainder. Slot 3 lands in
        // the second column of the second row, at {40 + 612, 116 + 244} = {652, 360}.
        world.create<Lobby_button_parent>({.at = {40.0 + 612 * (slot % 2), 116.0 + 244 * (slot / 2)}}, slot);
    }
    world.create<back_to_main>(back_button_place);
    place_text(world, hint, {256, 634, 592, 54}, {.Text_Color = ui::palette::cream});
    world.create<prev_servers>({.at = {864, 628}, .size = Vec2{180, 68}});
    world.create<next_servers>({.at = {1060, 628}, .size = Vec2{180, 68}});
}

}  // namespace

// In either lobby the lobby object is created before the slot buttons and the paging buttons. The
// online one is also handed `nubra`, which the one for the local network does without.
void define_lobby_rooms(GameState& game) {
    define_screen(game, Room::rm_lan_lobby, "Games on Your Wifi", [&game] {
        game.world.create<lan_lobby>({}, game.zelt_object, game.frontend_globals);
        place_lobby_controls(game.world, "A game can take 15 seconds to appear.#Its port must be your lobby port.");
    });
    define_screen(game, Room::rm_online_lobby, "Games Online", [&game] {
        game.world.create<online_lobby>({}, game.zelt_object, game.frontend_globals, game.nubra);
        place_lobby_controls(game.world, "Press R to search again.#A game's port must be your lobby port.");
    });
    define_screen(game, Room::zelt_rom_connecting, "", [&game] {
        place_emblem(game.world, {640, 290}, 0.86);
        game.world.create<zelt_obj_waitforclient>({}, game.zelt_object);
    });
}

}  // namespace kestrelan::app
