// The part of the room that the player sees.
#pragma once

#include "platform/device.hpp"

namespace kestrelan::runtime {

/// A rectangle of the room, shown over the whole port.
struct View : Rect {
    Vec2 port = frame_size;

    Vec2 to_room(Vec2 on_screen) const { return corner() + on_screen * size() / port; }
    Transform to_screen() const { return Transform::translation(-corner()).then(Transform::scaling(port / size())); }
};

}  // namespace kestrelan::runtime
