// The board: its places from the start to the goal, and the country that they lead through.
#pragma once

#include <vector>

#include "client/room/landscape.hpp"

namespace kestrelan::app {

/// From one place to the next in a row, and from one row to the next. Rows are staggered, as in a honeycomb.
inline constexpr Vec2 place_pitch{320, 280};

/// In room coordinates, nearest the start first; the first is the start and the last the goal.
std::vector<Vec2> board_places();

/// Back to front.
std::vector<client::Landscape::Prop> board_scenery();

}  // namespace kestrelan::app
