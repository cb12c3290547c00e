// What stands where in each room.
#pragma once

#include "app/game_state.hpp"

namespace kestrelan::app {

void define_rooms(GameState& game);

void define_first_room(GameState& game);
void define_menu_rooms(GameState& game);
void define_editor_rooms(GameState& game);
void define_lobby_rooms(GameState& game);

/// The room shows it only when the build has a store page.
void place_store_link(GameState& game);

}  // namespace kestrelan::app
