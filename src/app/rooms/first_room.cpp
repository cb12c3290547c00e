// The first room: the intro, the objects that live across all rooms, and every window's template.
#include "app/rooms/emblem.hpp"
#include "app/rooms/game_room.hpp"
#include "app/rooms/rooms.hpp"
#include "app/rooms/screen.hpp"
#include "app/rooms/window_template.hpp"
#include "frontend/intro/language_controller.hpp"
#include "frontend/intro/logo.hpp"
#include "frontend/intro/promotion.hpp"
#include "frontend/sound/music_controller.hpp"
#include "frontend/sound/volume.hpp"
#include "frontend/tutorial/controller.hpp"
#include "ui/view/auto_resize.hpp"

namespace kestrelan::app {
namespace {

using namespace frontend;

void place_intro(GameState& game) {
    constexpr Vec2 logo{640, 270};
    runtime::World& world = game.world;
    world.create<ulv_logo>({.at = logo});
    world.create<ulv_green>({.at = logo + green_mark_offset});
    // The count goes up before it is passed, so the letters get the numbers 1 to 9 in the order of
    // `letter_offsets`.
    for (int number = 0; const Vec2 offset : letter_offsets) world.create<ulv_letters>({.at = logo + offset}, ++number);
    world.create<language_controller>({}, game.frontend_globals.texts);
    world.create<Ads_start>({}, game.frontend_globals, game.settings.ad_unit);
    place_store_link(game);
}

// The settings screen finds the `volume_control` made here with `first` and hands it to its
// switches and sliders, so it has to exist before that screen is populated.
void place_controllers(GameState& game) {
    game.world.create<ui::Auto_Resize>({});
    game.world.create<music_controller>({});
    game.world.create<volume_control>({});
    game.world.create<Text_add_controller>({}, game.frontend_globals.texts);
}

/// A window's button draws only its caption, over a decoration that is its face.
void add_button(std::vector<TemplatePart>& parts, Kind button, SpriteId face, const Rect& box) {
    parts.push_back({Kind::decoration, {.at = box.corner(), .size = box.size(), .sprite = face}});
    // Face and button take the same box. The button names its own depth, while the face keeps the
    // default one.
    parts.push_back({button, {.at = box.corner(), .size = box.size(), .depth = -2}});
}

void lay_out_exit_template(GameState& game) {
    std::vector<TemplatePart> parts{{Kind::exit_text, {.at = {-200, -48}, .size = Vec2{400, 88}}}};
    // The two buttons mirror each other about x = 0: one runs from -212 to -12, the other from 12
    // to 212, which leaves a gap of 24.
    add_button(parts, Kind::exit_yes, SpriteId::button_danger, {-212, 72, 200, 68});
    add_button(parts, Kind::exit_no, SpriteId::button, {12, 72, 200, 68});
    lay_out_template(game, Kind::exit_menu, parts);
}

// The text and both buttons have the same boxes as in the exit window, but no decoration is laid
// behind these buttons.
void lay_out_removal_template(GameState& game) {
    lay_out_template(game, Kind::remove_deck_menu,
                     {{Kind::remove_deck_text, {.at = {-200, -48}, .size = Vec2{400, 88}}},
                      {Kind::remove_deck_yes, {.at = {-212, 72}, .size = Vec2{200, 68}}},
                      {Kind::remove_deck_no, {.at = {12, 72}, .size = Vec2{200, 68}}}});
}

// The winner's and the loser's windows differ only in their kind and label. The label ends at y =
// 32 + 108 = 140, and the button starts 14 below that.
void lay_out_result_template(GameState& game, Kind window, Kind label) {
    std::vector<TemplatePart> parts{{label, {.at = {-220, 32}, .size = Vec2{440, 108}}}};
    add_button(parts, Kind::restartgame, SpriteId::button_primary, {-140, 154, 280, 68});
    lay_out_template(game, window, parts);
}

void lay_out_templates(GameState& game) {
    lay_out_zoom_templates(game);
    lay_out_game_templates(game);
    lay_out_exit_template(game);
    lay_out_removal_template(game);
    lay_out_result_template(game, Kind::winner, Kind::win_text);
    lay_out_result_template(game, Kind::loser, Kind::lose_text);
}

}  // namespace

// The callbacks hold `game` by reference and are run later. That works because the world they are
// given to is itself a member of `game`.
void define_first_room(GameState& game) {
    const auto populate = [&game] {
        place_intro(game);
        place_controllers(game);
        lay_out_templates(game);
    };
    // The other start values are the defaults of a `GameState`, which every start and restart makes anew.
    define_screen(game, Room::rm_Ulv_Intro, "", populate, [&game] {
        game.rules_globals.turn_base_init_ROOM_CREATE();
        game.world.randomize();
    });
}

// The intro and the main menu both call this, so the link stands in the same spot in each. The
// link object is created either way; an empty address adds a `SlideMe` after it.
void place_store_link(GameState& game) {
    game.world.create<ulv_myGames>({.at = {24, 24}, .size = Vec2{160, 48}}, game.settings.store_url);
    if (game.settings.store_url.empty()) game.world.create<SlideMe>({});
}

}  // namespace kestrelan::app
