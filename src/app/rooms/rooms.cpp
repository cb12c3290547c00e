#include "app/rooms/rooms.hpp"

namespace kestrelan::app {

void define_rooms(GameState& game) {
    game.world.define_room(Room::rm_Ulv_Intro, {.scenery = {.backgrounds = {{{.sprite = SpriteId::background}}}}});
}

}  // namespace kestrelan::app
