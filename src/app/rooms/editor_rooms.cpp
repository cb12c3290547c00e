// The deck editor, the card editor and the photo screen.
#include "app/rooms/rooms.hpp"
#include "app/rooms/screen.hpp"
#include "app/rooms/window_template.hpp"
#include "decks/editor/card_editor.hpp"
#include "decks/editor/deck_editor.hpp"
#include "decks/editor/deck_removal.hpp"
#include "decks/editor/fields.hpp"
#include "decks/editor/photo/buttons.hpp"
#include "decks/editor/photo/picture.hpp"
#include "ui/view/zoom.hpp"

namespace kestrelan::app {

namespace {

using namespace decks;

// Controls that have a tutorial bubble stand in the top row, where it covers only the title.
constexpr runtime::Placement name_field_place{.at = {82, 150}, .size = Vec2{700, 68}};
constexpr runtime::Placement side_button_place{.at = {898, 150}, .size = Vec2{300, 68}};
// "Remove card" asks no question, so it stands well away from the other buttons. It leads to the deck editor at once,
// where the second half of a double click must not find "Remove deck".
constexpr runtime::Placement remove_card_place{.at = {564, 628}, .size = Vec2{260, 68}};
constexpr runtime::Placement remove_deck_place{.at = {284, 628}, .size = Vec2{260, 68}};
constexpr Rect mat{898, 238, 300, 320};

/// The left panel holds the name and two columns of stats, the right one a mat.
void place_form(runtime::World& world, SpriteId mat_sprite) {
    place_art(world, SpriteId::panel, {.at = {32, 100}, .size = Vec2{800, 512}});
    place_art(world, SpriteId::panel, {.at = {848, 100}, .size = Vec2{400, 512}});
    place_art(world, mat_sprite, {.at = mat.corner()});

    world.create<deck_name>(name_field_place);
    constexpr std::size_t rows = stat_field_count / 2;
    for (std::size_t index = 0; index < stat_field_count; ++index) {
        const Vec2 cell{double(index / rows), double(index % rows)};
        world.create<ability_parent>({.at = Vec2{82, 238} + cell * Vec2{356, 65}, .size = Vec2{344, 60}}, index + 1);
    }
}

void populate_deck_editor(GameState& game) {
    runtime::World& world = game.world;
    open_deck(world, game.deck_selection);
    place_form(world, SpriteId::deck_mat);
    world.create<edit_cards>(side_button_place);
    world.create<total_cards>({.at = mat.corner() + Vec2{44, 232}, .size = Vec2{212, 60}});

    world.create<back_to_new_server>(back_button_place);
    world.create<remove_deck>(remove_deck_place, game.windows);
    world.create<create_new_card>(main_button_place);
}

void populate_card_editor(GameState& game) {
    runtime::World& world = game.world;
    place_form(world, SpriteId::picture_mat);
    world.create<select_image>(side_button_place);
    world.create<show_card_image>({.at = mat.centre()}, game.deck_selection);

    world.create<save_back_to_edit_deck>(back_button_place);
    world.create<remove_card>(remove_card_place);
    world.create<prev_card>({.at = {940, 628}, .size = Vec2{142, 68}});
    world.create<next_card>({.at = {1098, 628}, .size = Vec2{142, 68}});
}

/// The picture lies on the bare card that a cut puts behind it, and is shaded outside the frame.
void place_picture(GameState& game) {
    runtime::World& world = game.world;
    const SpriteShape& card = info_of(SpriteId::card_mask).shape;
    place_art(world, SpriteId::card_mask, {.at = (frame_size - Vec2{card.width, card.height}) / 2, .depth = 103});
    world.create<ui::scale_value>({});
    world.create<load_current_card_image>({}, game.deck_selection);
    world.create<camera_image>({.depth = 102});
    place_art(world, SpriteId::photo_shade, {.depth = 101});
    world.create<card_mask_frame>({.depth = 100});
}

void populate_photo_screen(GameState& game) {
    runtime::World& world = game.world;
    place_picture(game);

    const auto step = [](int index) {
        return runtime::Placement{.at = {40, 126.0 + 148 * index}, .size = Vec2{260, 126}};
    };
    world.create<take_photo>(step(0));
    world.create<cut_image>(step(1));
    world.create<save_card>(step(2), game.deck_selection);
    world.create<go_back>(step(3));
    world.create<flip_left>({.at = {980, 282}, .size = Vec2{260, 68}});
    world.create<flip_right>({.at = {980, 370}, .size = Vec2{260, 68}});
    world.create<PhotoAdvice>({.at = {340, 640}, .size = Vec2{600, 56}});
}

}  // namespace

void define_editor_rooms(GameState& game) {
    define_removal_kinds(game.world, game.windows);
    define_screen(game, Room::rm_deck_creator, "Deck Editor", [&game] { populate_deck_editor(game); });
    define_screen(game, Room::rm_edit_card, "Card Editor", [&game] { populate_card_editor(game); });
    define_screen(game, Room::rm_take_photo, "Card Picture", [&game] { populate_photo_screen(game); });
}

}  // namespace kestrelan::app
