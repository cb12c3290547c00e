// What stands where in each room.
#pragma once

#include "app/game_state.hpp"

namespace kestrelan::app {

void define_rooms(GameState& game);

}  // namespace kestrelan::app
