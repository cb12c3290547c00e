/*
 * Finds a marker's position by walking all markers of its kind, where each one overwrites the
 * last, so the final one in the world's order counts.
 */
#include "toolbox/room_markers.hpp"

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

Vec2 position_of_newest(const runtime::World& world, Kind kind) {
    Vec2 position;
    for (const runtime::Object& marker : world.all(kind)) position = marker.position();
    return position;
}

}  // namespace

Vec2 Room_Center_xy(const runtime::World& world) {
    return position_of_newest(world, Kind::Room_center);
}

Vec2 Room_Right_xy(const runtime::World& world) {
    return position_of_newest(world, Kind::Room_right);
}

}  // namespace kestrelan::toolbox
