// Music compressed for shipping, as Ogg Vorbis.
#pragma once

#include <string>

#include "synth/reverb.hpp"

namespace kestrelan::synth {

/// Decodes to exactly as many samples as the sound has: the last page's granule position tells the decoder to drop
/// the encoder's padding.
std::string vorbis_file(const Stereo& sound);

}  // namespace kestrelan::synth
