// The game room: a card table in a clearing, and the board's road around it.
#pragma once

#include "app/game_state.hpp"

namespace kestrelan::app {

void define_game_room(GameState& game);

/// The windows `card` and `map_01`, for the first room.
void lay_out_game_templates(GameState& game);

}  // namespace kestrelan::app
