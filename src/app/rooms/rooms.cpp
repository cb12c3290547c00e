#include "app/rooms/rooms.hpp"

namespace kestrelan::app {

void define_rooms(GameState& game) {
    define_first_room(game);
    define_menu_rooms(game);
    define_editor_rooms(game);
    define_lobby_rooms(game);
}

}  // namespace kestrelan::app
