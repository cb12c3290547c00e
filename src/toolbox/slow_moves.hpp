// Easing an object towards a point or an angle; each call is one step, and answers whether the object is there.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

/// Up or down first and then sideways, a pixel a step at most, to the point rounded down.
bool move_slow(runtime::Object& object, Vec2 to);
/// The same with `most` pixels a step, to the very point.
bool move_slow_ext(runtime::Object& object, Vec2 to, double most);
/// The shorter way round, to the angle rounded down. A mirrored object turns to the opposite angle, to face that way.
bool rotate_slow(runtime::Object& object, double angle);

}  // namespace kestrelan::toolbox
