// The main menu, the new-game screen and the settings screen.
#include "app/rooms/emblem.hpp"
#include "app/rooms/rooms.hpp"
#include "app/rooms/screen.hpp"
#include "decks/files/deck_chooser.hpp"
#include "frontend/intro/promotion.hpp"
#include "frontend/menus/main_menu.hpp"
#include "frontend/menus/new_game.hpp"
#include "frontend/sound/volume.hpp"
#include "ui/palette.hpp"

namespace kestrelan::app {
namespace {

using namespace frontend;

/// A field's placeholder goes as soon as it has a value, so its name stands above it.
template <class Field>
void place_field(runtime::World& world, Vec2 at, const char* name, Color color = ui::palette::bark) {
    // The name is 30 high and starts 30 above the field, so it ends exactly at the field's top
    // edge: a field at y = 180 has its name from 150 to 180.
    place_text(world, name, {at.x + 6, at.y - 30, 532, 30}, {.Text_Color = color, .Text_halign = Align::start});
    world.create<Field>({.at = at});
}

void populate_main_menu(GameState& game) {
    runtime::World& world = game.world;
    // The top of the screen is left free for the tutorial's welcome.
    place_emblem(world, {348, 278}, 0.82);
    place_art(world, SpriteId::card_fan, {.at = {152, 536}}).set_scale(0.7);

    // Rows are 80 high and 96 apart, which leaves gaps of 16. Row 3 runs from 420 to 500, well
    // above the port field's name, which starts at 570.
    const auto row = [](int index) {
        return runtime::Placement{.at = {696, 132.0 + 96 * index}, .size = Vec2{544, 80}};
    };
    world.create<New_Server>(row(0), game.frontend_globals);
    world.create<Join_Lan_Server>(row(1), game.frontend_globals);
    world.create<Join_Online_Server>(row(2), game.frontend_globals);
    world.create<settings>(row(3), game.frontend_globals);
    place_field<online_port_set>(world, {696, 600}, "Lobby port: the same as your host's", ui::palette::cream);

    place_store_link(game);
    world.create<Ads>({}, game.frontend_globals);
}

// The two objects at the start, the arrows and the "start" button of the new-game screen are all
// handed the same `deck_selection`, which is how the chosen deck is shared between them.
void place_deck_chooser(GameState& game) {
    runtime::World& world = game.world;
    world.create<decks::DB_decks>({}, game.deck_selection);
    world.create<decks::query_decks>({}, game.deck_selection);

    // "New" stands at the top, so that its tutorial bubble covers no control.
    place_art(world, SpriteId::panel, {.at = {676, 92}, .size = Vec2{572, 520}});
    world.create<new_deck>({.at = {728, 137}, .size = Vec2{226, 68}});
    world.create<edit_deck>({.at = {970, 137}, .size = Vec2{226, 68}});
    place_art(world, SpriteId::card_fan, {.at = {738, 222}}).set_scale(0.8);
    world.create<prev_deck>({.at = {728, 464}, .size = Vec2{72, 68}}, game.deck_selection);
    // The deck's name fits between the arrows with 4 to spare on either side: 728 + 72 = 800 on
    // the left, 804 + 316 = 1120 on the right. All three are centred on y = 498.
    world.create<selected_deck>({.at = {804, 442}, .size = Vec2{316, 112}});
    world.create<next_deck>({.at = {1124, 464}, .size = Vec2{72, 68}}, game.deck_selection);
}

void populate_new_game(GameState& game) {
    runtime::World& world = game.world;
    place_art(world, SpriteId::panel, {.at = {32, 92}, .size = Vec2{640, 520}});
    place_field<New_Server_name>(world, {80, 180}, "Name of your game");
    place_field<New_Server_desc>(world, {80, 322}, "Description");
    place_field<New_Server_port>(world, {80, 464}, "Port: change it for a private game");

    place_deck_chooser(game);
    world.create<back_to_menu>(back_button_place, game.deck_selection);
    world.create<start_server>(main_button_place, game.zelt_object, game.deck_selection);
}

void populate_settings(GameState& game) {
    runtime::World& world = game.world;
    // This is the control that the first room creates. It is dereferenced at once, so the first
    // room must have been populated before this screen is.
    volume_control& control = *world.first<volume_control>();
    place_art(world, SpriteId::panel, {.at = {200, 116}, .size = Vec2{880, 480}});
    // Each channel gets a row of its own, 94 below the last, starting at 184. The name sits 2 and
    // the slider 14 below the top of the switch, so a change to the row's height has to keep these
    // three together.
    for (double y = 184; const Channel channel : channels) {
        place_text(world, name_of(channel), {264, y + 2, 200, 46}, {.Text_halign = Align::start});
        world.create<volume_switch>({.at = {468, y}}, control, channel);
        world.create<volume_slider>({.at = {606, y + 14}}, control, channel);
        y += 94;
    }
    world.create<back_to_menu>(back_button_place, game.deck_selection);
}

}  // namespace

void define_menu_rooms(GameState& game) {
    define_screen(game, Room::rm_main_menu, "", [&game] { populate_main_menu(game); });
    define_screen(game, Room::rm_volume, "Volume", [&game] { populate_settings(game); });
    // The last callback is kept apart from the one that populates the room. It clears
    // `CreateNewDeck`, so that a value left from earlier doesn't carry over into this screen.
    define_screen(
        game, Room::rm_new_server, "Host a Game", [&game] { populate_new_game(game); },
        [&game] { game.deck_selection.CreateNewDeck = false; });
}

}  // namespace kestrelan::app
