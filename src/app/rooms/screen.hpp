// What the rooms outside the game room have in common, as docs/look.md describes it.
#pragma once

#include <string>

#include "app/game_state.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::app {

/// The bottom row: "Back" at its left, the screen's main action at its right.
inline constexpr runtime::Placement back_button_place{.at = {40, 628}, .size = Vec2{200, 68}};
inline constexpr runtime::Placement main_button_place{.at = {940, 628}, .size = Vec2{300, 68}};

/// A room with the drifting background, the dusk, the exit key and, unless the title is "", a banner.
void define_screen(GameState& game, Room room, std::string title, runtime::Action populate,
                   runtime::Action creation_code = {});

// Without a depth of their own, these two lie behind the room's controls and the tutorial's bubbles.
runtime::Object& place_art(runtime::World& world, SpriteId sprite, runtime::Placement where);
void place_text(runtime::World& world, std::string text, const Rect& box, const ui::CaptionStyle& style);

}  // namespace kestrelan::app
