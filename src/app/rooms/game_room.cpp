/*
 * Lays out the game room and the templates of the windows `card` and `map_01`. Defining the room
 * stores its size, its background and a callback, which creates the table, then the zones and the
 * board, then the game's own objects and last the controls. Things on the table are placed from
 * the room's centre, while controls are pinned to an overlay in screen positions. The player's
 * piece and the board's template both read `board_places()`, so they agree on where the road
 * starts. Many objects are handed members of `GameState`, which has to outlive them.
 */
#include "app/rooms/game_room.hpp"

#include "app/rooms/board_map.hpp"
#include "app/rooms/window_template.hpp"
#include "client/client_handler.hpp"
#include "client/room/buttons.hpp"
#include "client/room/card_cover.hpp"
#include "client/room/highlights.hpp"
#include "client/room/read_outs.hpp"
#include "client/room/screen_overlay.hpp"
#include "decks/sharing/download_deck.hpp"
#include "frontend/menus/ending.hpp"
#include "frontend/sound/moods.hpp"
#include "net/hud/hud.hpp"
#include "ui/view/view_move.hpp"

namespace kestrelan::app {
namespace {

using namespace client;

// "Show board" shows exactly the room. Positions on the table are counted from the room's centre, around which the
// opening view reaches 640 to either side and 360 up and down; "Your cards" reaches from -710 to 1210.
constexpr Vec2 room_size = frame_size * 5;
// With a frame of 1280 by 720 the room is 6400 by 3600, and this is {3200, 1800}.
constexpr Vec2 centre = room_size / 2;
// Its corner is 60 to the right of and 40 below the point where `place_table` puts the table's
// sprite. Move the two together, since the room's scenery takes this as its covered area.
constexpr Rect table_top = Rect::at(centre - Vec2{680, 490}, {2040, 970});

// The pieces lie at 100, and the cards at 0.
namespace depths {
// A greater depth lies further back: the landscape at 900 is behind the table at 800, and the
// hints at -100 come in front of the cards at 0.
constexpr double landscape = 900;
constexpr double table = 800;
constexpr double places = 700;
constexpr double markers = 600;
constexpr double lights = 500;
constexpr double stat_zones = 300;
constexpr double hints = -100;
}  // namespace depths

void place_table(GameState& game) {
    runtime::World& world = game.world;
    world.create<Landscape>({.depth = depths::landscape}, board_scenery());
    world.create(Kind::decoration, {.at = centre - Vec2{740, 530}, .depth = depths::table, .sprite = SpriteId::table});

    // The row of four is symmetrical about the centre, at -450, -135, 135 and 450. The weather and
    // trap places at 860 lie outside the opening view, which ends at 640, but inside "Your cards",
    // which ends at 1210.
    world.create<runtime::Object>({.at = centre + Vec2{-450, -48}}, Kind::card_place);
    world.create<runtime::Object>({.at = centre + Vec2{-135, -48}}, Kind::card_buff);
    world.create<runtime::Object>({.at = centre + Vec2{135, -48}}, Kind::card_buff_2);
    world.create<Seat>({.at = centre + Vec2{450, -48}}, Kind::card_place_2);
    world.create<runtime::Object>({.at = centre + Vec2{860, -232}}, Kind::card_weather);
    world.create<runtime::Object>({.at = centre + Vec2{860, 227}}, Kind::card_traps);

    world.create<Lights>({.depth = depths::lights}, game.client_globals);
    world.create<CardHints>({.depth = depths::hints}, game.client_globals);
}

/// The stat zones come first, which makes them numbers 1 to 10.
void place_zones_and_board(runtime::World& world) {
    // The rows are the outer loop, so zones 1 to 5 run from left to right at y = 236 and zones 6
    // to 10 at y = 314. Swapping the loops would renumber them.
    for (const double y : {236, 314}) {
        for (const double x : {-416, -208, 0, 208, 416}) {
            world.create(Kind::board_piece_zone, {.at = centre + Vec2{x, y}, .depth = depths::stat_zones});
        }
    }
    world.create(Kind::board_creator, {});
}

void place_game(GameState& game) {
    runtime::World& world = game.world;
    world.create(Kind::query_cards, {});
    world.create(Kind::DB, {});
    world.create(Kind::server_handler, {});
    world.create(Kind::player_piece, {.at = board_places().front()});
    // Kept as a reference because `download_deck` is given this object, which therefore has to be
    // created first.
    auto& rpc = world.create<decks::zelt_rpc>({}, game.zelt_object, game.deck_selection);
    world.create<decks::download_deck>({}, game.zelt_object, rpc, game.deck_selection);
    world.create<client_handler>({}, game.windows, game.rules_globals, game.client_globals);
    world.create<net::zelt_obj_network_control>({}, game.zelt_object);
}

/// Positions are on the screen.
void place_controls(GameState& game) {
    runtime::World& world = game.world;
    // Created before the controls, since each of those that stay put on the screen is pinned to it
    // as it is made.
    auto& overlay = world.create<screen_overlay>({});
    overlay.pin(*world.create(Kind::decoration, {.sprite = SpriteId::top_shade}));
    // Only the left edge and the width differ from button to button. The first one ends at 18 +
    // 156 = 174, and the next starts at 180.
    const auto button = [](double x, double width) { return runtime::Placement{{x, 10}, Vec2{width, 56}}; };
    overlay.pin(world.create<your_cards>(button(18, 156), game.client_globals));
    overlay.pin(world.create<toggle_players>(button(180, 124)));
    overlay.pin(world.create<show_board>(button(310, 166), game.client_globals));
    overlay.pin(world.create<test_data>({.at = {784, 11}}, game.client_globals));
    overlay.pin(world.create<draw_allowed_steps>({.at = {1024, 10}}, game.client_globals));
    overlay.pin(world.create<turn_done>(button(1120, 142), game.client_globals));
    overlay.pin(world.create<my_cards_count>({.at = {18, 578}}, game.rules_globals));
    overlay.pin(world.create<op_cards_count>({.at = {1170, 578}}, game.rules_globals));

    using frontend::Mood;
    // The moods stand 62 apart, at x = 519, 581, 643 and 705, which keeps them clear of
    // `test_data` at 784.
    for (double x = 519; const Mood mood : {Mood::happy, Mood::fun, Mood::troubled, Mood::evil}) {
        overlay.pin(world.create<frontend::mood_parent>({.at = {x, 10}}, game.zelt_object, mood));
        x += 62;
    }
    world.create<frontend::get_music_mode>({}, game.zelt_object);
    world.create<frontend::exit_key>({}, game.windows);
    world.create<ui::create_camera>({});
    world.create<ui::camera_swipe>({}, game.swipes);
}

/// The parts lie at the card's own depth, where the order of creation keeps each with its card in a stack.
void lay_out_card_template(GameState& game) {
    const auto part = [](Kind kind, Vec2 at) { return TemplatePart{kind, {.at = at, .depth = 0}}; };
    // `card_cover` has the same position as `card_desc` and follows it in the list, so the order
    // of these entries matters.
    lay_out_template(game, Kind::card,
                     {{Kind::decoration, {.at = {0, 2}, .depth = 0, .sprite = SpriteId::card_frame}},
                      part(Kind::card_name, {-145, -207}),
                      part(Kind::card_desc, {-151, 66}),
                      part(Kind::card_cover, {-151, 66}),
                      part(Kind::card_value, {-157, 58}),
                      part(Kind::card_type, {-92, 208}),
                      part(Kind::card_steps, {6, 208})});
}

void lay_out_board_template(GameState& game) {
    // Kept in a local because each call to `board_places()` returns a new copy. The list must not
    // be empty, as `front()` and `back()` are read below.
    const std::vector<Vec2> places = board_places();
    std::vector<TemplatePart> parts;
    for (const Vec2 at : places) parts.push_back({Kind::board_piece, {.at = at, .depth = depths::places}});
    parts.push_back({Kind::board_start, {.at = places.front(), .depth = depths::markers}});
    parts.push_back({Kind::board_stop, {.at = places.back(), .depth = depths::markers}});
    parts.push_back({Kind::board_ancor});
    lay_out_template(game, Kind::map_01, parts);
}

}  // namespace

void define_game_room(GameState& game) {
    // A cover is made from the card's template, which names only a kind and a placement, so its
    // further argument is bound here. `std::cref` passes on a reference, so that covers work with
    // the live globals and not with a copy.
    game.world.define<card_cover>(Kind::card_cover, std::cref(game.rules_globals));
    const auto populate = [&game] {
        place_table(game);
        place_zones_and_board(game.world);
        place_game(game);
        place_controls(game);
    };
    // This room goes straight to `define_room`, with its own size and background, where the others
    // go through `define_screen`.
    game.world.define_room(Room::zelt_rom_demo,
                           {.size = room_size,
                            .scenery = {.backgrounds = {{{.sprite = SpriteId::meadow}}}, .covered = table_top},
                            .populate = populate});
}

void lay_out_game_templates(GameState& game) {
    lay_out_card_template(game);
    lay_out_board_template(game);
}

}  // namespace kestrelan::app
