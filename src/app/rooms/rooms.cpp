/*
 * Passes the game to each group of rooms in turn, to define them in its world.
 */
#include "app/rooms/rooms.hpp"

#include "app/rooms/game_room.hpp"

namespace kestrelan::app {

void define_rooms(GameState& game) {
    define_first_room(game);
    define_menu_rooms(game);
    define_editor_rooms(game);
    define_lobby_rooms(game);
    define_game_room(game);
}

}  // namespace kestrelan::app
