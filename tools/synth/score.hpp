// A piece of music or a sound effect, read from the text that assets/scores/README.md describes.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "synth/instruments.hpp"

namespace kestrelan::synth {

struct Note {
    double start = 0;  // In bars.
    double length = 0;
    int pitch = 0;  // In semitones; middle C is 60.
    bool soft = false;
};

struct Voice {
    Instrument instrument;
    double decibels = 0;
    double pan = 0;  // From -1, left, to 1.
    std::vector<Note> notes{};
};

struct Score {
    double tempo = 60;  // Beats a minute.
    double beats = 1;   // To a bar.
    double swing = 0;   // By how much of a beat its second half comes late.
    double reverb = 0;
    double loudness = -20;  // Mean power, in decibels below full scale.
    bool loop = false;
    std::size_t bars = 0;
    std::map<std::string, Voice> voices;
};

/// Throws a `std::runtime_error` that names the line.
Score read_score(std::istream& text);

}  // namespace kestrelan::synth
