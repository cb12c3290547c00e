/*
 * Turns an instrument's name into a function that makes one note at an even loudness. A table
 * pairs the names with timbres, which are called with a pitch and a holding time; those of strings
 * get their partials from a formula. A lookup copies the timbre out of the table and wraps it in
 * the levelling.
 */
#include "synth/instruments.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "synth/timbres.hpp"

namespace kestrelan::synth {
namespace {

/// Plucked at this share of its length; the higher `softness`, the weaker its overtones.
Ringing string(double plucked_at, double softness, double life, double damping) {
    Ringing string{.partials = {}, .damping = damping};
    for (double n = 1; n <= 16; ++n) {
        // Stiffness makes overtones sharp: the 16th lies at 16 * 1.01024, about 16.16 times the
        // pitch.
        const double stiffness = 1 + 0.00004 * n * n;
        // An overtone with a node at the plucking point falls silent: at 0.2, the 5th gets the
        // sine of pi.
        const double level = std::sin(n * std::numbers::pi * plucked_at) / std::pow(n, softness);
        // The divisor is 1 for the first partial, which thus keeps `life` itself, and 7.3 for the
        // tenth.
        string.partials.push_back({n * stiffness, level, life / (0.6 + 0.37 * n + 0.03 * n * n)});
    }
    return string;
}

// Each `Ringing` has its longest-lived partial first, since the life of the first one limits the
// length of the note.
std::map<std::string_view, Instrument> orchestra() {
    return {
        {"harp", string(0.3, 1.6, 0.9, 1.2)},
        {"guitar", string(0.19, 1.5, 0.8, 0.7)},
        {"harpsichord", string(0.11, 1.1, 0.7, 0.15)},
        {"pizzicato", string(0.23, 1.3, 0.14, 0.2)},
        {"bass", string(0.2, 1.4, 0.35, 0.1)},
        {"marimba", Ringing{{{1, 1, 0.34}, {4, 0.3, 0.07}, {9.9, 0.06, 0.02}}, 0.002, 1}},
        {"music_box", Ringing{{{1, 1, 1.1}, {2, 0.16, 0.6}, {3.01, 0.05, 0.3}, {6.27, 0.07, 0.08}}, 0.002, 2}},
        {"bell", Ringing{{{0.5, 0.5, 2},
                          {1, 1, 1.5},
                          {1.004, 0.4, 1.5},
                          {1.19, 0.5, 1},
                          {1.5, 0.2, 0.8},
                          {2, 0.6, 0.7},
                          {3, 0.2, 0.3},
                          {4.1, 0.1, 0.2}},
                         0.003,
                         3}},
        {"wood_block", Ringing{{{1, 1, 0.04}, {1.58, 0.4, 0.025}, {2.7, 0.2, 0.012}}, 0.001, 0.1}},
        {"flute", Sustained{{1, 0.3, 0.12, 0.04, 0.015}, 0.055, 0.07, 0.005, 0, 0.1}},
        {"clarinet", Sustained{{1, 0.05, 0.45, 0.06, 0.18, 0.03, 0.06, 0.01, 0.015}, 0.035, 0.05, 0.002, 0, 0.04}},
        {"bassoon", Sustained{{0.6, 1, 0.8, 0.35, 0.25, 0.12, 0.08, 0.04, 0.02}, 0.04, 0.06, 0.003, 0, 0.04}},
        {"cello", Sustained{{1, 0.65, 0.35, 0.3, 0.16, 0.12, 0.08, 0.05, 0.03, 0.02}, 0.13, 0.16, 0.006, 0.0015, 0.05}},
        {"strings", Sustained{{1, 0.42, 0.22, 0.11, 0.06, 0.035, 0.02, 0.01}, 0.55, 0.6, 0.001, 0.0035}},
        {"organ", Sustained{{1, 0.6, 0.25, 0.3, 0, 0.1, 0, 0.07}, 0.2, 0.3, 0, 0.0015}},
        {"drum", Drumming{0.075, 0.7}},
        {"timpani", Drumming{0.42, 0.06}},
        {"thud", Drumming{0.018, 0.8}},
        {"shaker", Rustling{0.04, 0.028, 1.6}},
        {"brush", Rustling{0, 0.06, 0.9}},
        {"flick", Rustling{0, 0.009, 1.1}},
        {"swish_up", Rustling{0.55, 0.05, 1.5, 2.6}},
        {"swish_down", Rustling{0.4, 0.06, 1.5, 0.45}},
    };
}

/// The ear judges a note by its loudest tenth of a second.
Samples levelled(Samples samples) {
    constexpr std::size_t window = samples_in(0.1);
    double energy = 0;
    double most = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A running sum: each sample enters as the one 4410 places earlier leaves. A shorter note
        // stays in it whole.
        energy += samples[i] * samples[i] - (i < window ? 0 : samples[i - window] * samples[i - window]);
        most = std::max(most, energy);
    }
    // Brings the loudest window to a mean power of 1: a steady 0.5 has a power of 0.25 and is
    // doubled.
    const auto gain = float(std::sqrt(window / most));
    for (float& sample : samples) sample *= gain;
    return samples;
}

}  // namespace

Instrument instrument_named(std::string_view name) {
    // `[]` adds an empty function for an unknown name, which the next line tests. The table is
    // gone after this statement, so the timbre has to be a copy.
    const Instrument timbre = orchestra()[name];
    if (!timbre) return {};
    return [timbre](double hertz, double held) { return levelled(timbre(hertz, held)); };
}

}  // namespace kestrelan::synth
