// The sound of a small hall.
#pragma once

#include <array>

#include "synth/instruments.hpp"

namespace kestrelan::synth {

/// Left and right, equally long.
using Stereo = std::array<Samples, 2>;

/// After this many seconds nothing is left of an echo.
inline constexpr double reverb_tail = 3;

/// At an amount of 1 the echo is about as loud as the sound. What rings past the end is cut off.
void add_reverb(Stereo& sound, double amount);

}  // namespace kestrelan::synth
