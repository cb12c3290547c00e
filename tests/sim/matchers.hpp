// Comparing geometry in tests, within rounding.
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/geometry.hpp"

namespace kestrelan {

inline void PrintTo(Vec2 v, std::ostream* out) {
    *out << '(' << v.x << ", " << v.y << ')';
}

namespace sim {

MATCHER_P2(IsAt, x, y, "") {
    return length(arg - Vec2{double(x), double(y)}) < 1e-6;
}

}  // namespace sim
}  // namespace kestrelan
