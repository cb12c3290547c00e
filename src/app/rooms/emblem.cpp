/*
 * Draws the logo, its green mark and the letters as still art, all moved and sized by one common
 * scale about a given point.
 */
#include "app/rooms/emblem.hpp"

#include "app/rooms/screen.hpp"
#include "frontend/intro/logo.hpp"

namespace kestrelan::app {

void place_emblem(runtime::World& world, Vec2 at, double scale) {
    const auto place = [&](SpriteId sprite, Vec2 offset) {
        place_art(world, sprite, {.at = at + offset * scale}).set_scale(scale);
    };
    place(SpriteId::logo, {});
    place(SpriteId::logo_gem, green_mark_offset);
    // Letter sprites are numbered from 1, so the count goes up before it is used.
    for (int number = 0; const Vec2 offset : letter_offsets) place(frontend::ulv_letters::sprite_of(++number), offset);
}

}  // namespace kestrelan::app
