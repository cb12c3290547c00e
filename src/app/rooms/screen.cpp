/*
 * Gives rooms a common look. The populate action registered here puts down the dusk, the title if
 * there is one and the exit key, and then runs the caller's own action. Art and text go through
 * two helpers that set their depths, so that callers need not know the order of the layers.
 */
#include "app/rooms/screen.hpp"

#include <utility>

#include "frontend/menus/ending.hpp"
#include "ui/palette.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::app {
namespace {

// A larger depth lies further back: the dusk is behind the art, and the art behind the text.
constexpr double sky_depth = 1000;
constexpr double art_depth = 20;
constexpr double text_depth = 10;

void place_title(runtime::World& world, const std::string& title) {
    place_art(world, SpriteId::banner, {.at = {360, 16}, .size = Vec2{560, 80}});
    place_text(world, title, {440, 26, 400, 48}, {.Text_Font = FontId::heading, .Text_Color = ui::palette::cream});
}

}  // namespace

void define_screen(GameState& game, Room room, std::string title, runtime::Action populate,
                   runtime::Action creation_code) {
    // The closure owns the title and the action, since it runs after this call has returned. The
    // game is held by reference and must outlive the room.
    const auto furnish = [&game, title = std::move(title), populate = std::move(populate)] {
        place_art(game.world, SpriteId::dusk, {.depth = sky_depth});
        if (!title.empty()) place_title(game.world, title);
        game.world.create<frontend::exit_key>({}, game.windows);
        populate();
    };
    game.world.define_room(room, {.scenery = {.backgrounds = {{{.sprite = SpriteId::background}}}},
                                  .populate = furnish,
                                  .creation_code = std::move(creation_code)});
}

// The sprite in the placement is overwritten. A given depth is kept, as with the dusk's 1000; an
// absent one becomes 20.
runtime::Object& place_art(runtime::World& world, SpriteId sprite, runtime::Placement where) {
    where.sprite = sprite;
    where.depth = where.depth.value_or(art_depth);
    return world.create<ui::Decoration>(where);
}

void place_text(runtime::World& world, std::string text, const Rect& box, const ui::CaptionStyle& style) {
    world.create<ui::Label>({.at = box.corner(), .size = box.size(), .depth = text_depth}, Kind::label, std::move(text),
                            std::nullopt, style);
}

}  // namespace kestrelan::app
