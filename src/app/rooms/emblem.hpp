// How the kestrel, its green mark and the nine letters stand to each other.
#pragma once

#include <array>

#include "runtime/world.hpp"

namespace kestrelan::app {

// From the middle of the logo.
inline constexpr Vec2 green_mark_offset{0, 74};
inline constexpr std::array<Vec2, 9> letter_offsets{
    {{-300, 250}, {-224, 250}, {-155, 250}, {-85, 250}, {-7, 250}, {68, 250}, {139, 250}, {216, 250}, {300, 250}}};

/// The picture that the intro ends on, standing still.
void place_emblem(runtime::World& world, Vec2 at, double scale);

}  // namespace kestrelan::app
