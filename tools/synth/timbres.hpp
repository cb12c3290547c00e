// The four ways in which sound is made here, of which every instrument is a setting. Times are in seconds.
#pragma once

#include "synth/instruments.hpp"

namespace kestrelan::synth {

/// Struck or plucked: partials that die away, each at its own pace.
struct Ringing {
    struct Partial {
        double ratio = 1;  // To the note's frequency.
        double level = 1;
        double life = 1;  // In which it falls to a third, at middle C; higher notes die sooner.
    };

    std::vector<Partial> partials;
    double attack = 0.003;
    double damping = 0.1;  // How long it takes to fall silent once let go.

    Samples operator()(double hertz, double held) const;
};

/// Blown or bowed: a wave that lasts for as long as the note is held.
struct Sustained {
    std::vector<double> harmonics;
    double attack = 0.05;
    double release = 0.1;
    double vibrato = 0;   // In fractions of the frequency; it sets in gradually.
    double detuning = 0;  // Between the players of a section, likewise; none is a soloist.
    double breath = 0;

    Samples operator()(double hertz, double held) const;
};

/// A band of noise around the note's frequency.
struct Rustling {
    double swell = 0;  // The share of the held time in which it grows.
    double life = 0.05;
    double sharpness = 1;
    double glide = 1;  // What the frequency is multiplied by over the held time.

    Samples operator()(double hertz, double held) const;
};

/// A skin whose pitch falls back to the note's after the blow.
struct Drumming {
    double life = 0.1;
    double bend = 0.5;

    Samples operator()(double hertz, double held) const;
};

}  // namespace kestrelan::synth
