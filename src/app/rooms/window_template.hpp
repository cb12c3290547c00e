// Laying out a window's template in the first room, out of the player's sight.
#pragma once

#include <vector>

#include "app/game_state.hpp"

namespace kestrelan::app {

/// A linked object. Its position and its depth are counted from the window's; without a depth it lies just in front.
struct TemplatePart {
    Kind kind = Kind::object;
    runtime::Placement where{};
};

/// Creates the window at its sprite's own size, its parts, and the box that captures them. Every kind must be defined.
void lay_out_template(GameState& game, Kind window, const std::vector<TemplatePart>& parts);

/// The two windows of the room transition.
void lay_out_zoom_templates(GameState& game);

}  // namespace kestrelan::app
