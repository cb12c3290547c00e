// Plays a score into a sound file.
#pragma once

#include <string>

#include "synth/reverb.hpp"
#include "synth/score.hpp"

namespace kestrelan::synth {

/// As loud as the score asks, unless that would clip. What rings past the end of a loop is heard at its start.
Stereo perform(const Score& score);

/// 16-bit WAV.
std::string wav_file(const Stereo& sound);

}  // namespace kestrelan::synth
