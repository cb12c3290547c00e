// Markers that a room's layout places, so that code can ask where its centre and its far corner are.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

class Room_center final : public runtime::Object {
public:
    explicit Room_center(runtime::World& world) : Object(world, Kind::Room_center) {}
};

class Room_right final : public runtime::Object {
public:
    explicit Room_right(runtime::World& world) : Object(world, Kind::Room_right) {}
};

// Where the newest such marker stands; (0, 0) without one.
Vec2 Room_Center_xy(const runtime::World& world);
Vec2 Room_Right_xy(const runtime::World& world);

}  // namespace kestrelan::toolbox
