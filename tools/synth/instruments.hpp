// The instruments that a score can name, each a way to make one note.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace kestrelan::synth {

inline constexpr int sample_rate = 44100;

using Samples = std::vector<float>;

constexpr std::size_t samples_in(double seconds) {
    return std::size_t(seconds * sample_rate + 0.5);
}

/// The note may ring on after it has been held; it starts and ends at zero.
using Instrument = std::function<Samples(double hertz, double held_seconds)>;

/// Empty for an unknown name. All of them play about equally loud.
Instrument instrument_named(std::string_view name);

}  // namespace kestrelan::synth
