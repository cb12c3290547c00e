/*
 * Renders a score to two equally long tracks and packs them as WAV. Each voice's notes are
 * synthesised, panned and added at their times; then come the reverb, the folding of a loop or the
 * trimming of the end, and last the overall gain, which has to see the final samples. One
 * generator with its default seed serves all voices in turn, so chance falls the same way each
 * time a score is played.
 */
#include "synth/performance.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace kestrelan::synth {
namespace {

constexpr double highest_peak = 0.85;
constexpr double inaudible = 0.0003;
constexpr double soft_gain = 0.55;

// Players are a little late and a little uneven, without which they sound like a machine.
constexpr double most_lateness = 0.008;
constexpr double most_unevenness = 0.2;

double gain_of(double decibels) {
    return std::pow(10, decibels / 20);
}

double hertz_of(int pitch) {
    // Pitch 69 is the A of 440 Hz, and 12 semitones double it: 81 gives 880, and 60 about 261.6.
    return 440 * std::exp2((pitch - 69) / 12.0);
}

double seconds_at(const Score& score, double bars) {
    const double beats = bars * score.beats;
    // 0 on a beat and 1 halfway to the next, so swing bends the time between beats but leaves the
    // beats in place. At 1 beat to a bar, a tempo of 60 and a swing of 0.2, bar 1.5 comes at 1.7
    // s.
    const double nearness_to_offbeat = 1 - std::abs(2 * (beats - std::floor(beats)) - 1);
    return (beats + score.swing * nearness_to_offbeat) * 60 / score.tempo;
}

void mix_in(Samples& track, const Samples& note, std::size_t start, double gain) {
    track.resize(std::max(track.size(), start + note.size()));
    for (std::size_t i = 0; i < note.size(); ++i) track[start + i] += float(gain) * note[i];
}

void play(const Score& score, const Voice& voice, std::minstd_rand& random, Stereo& sound) {
    const auto chance = [&] { return double(random()) / double(random.max()); };
    // From 0 to a quarter turn, whose cosine and sine keep the total power of both sides constant:
    // in the middle each gets about 0.71.
    const double side = (voice.pan + 1) * std::numbers::pi / 4;
    std::map<std::pair<int, long>, Samples> played;  // By pitch and milliseconds.

    for (const Note& note : voice.notes) {
        const double start = seconds_at(score, note.start);
        const double held = seconds_at(score, note.start + note.length) - start;
        // Notes of equal pitch and length share their samples, so level, lateness and pan are
        // applied only while mixing. An empty entry is a note not made yet.
        Samples& samples = played[{note.pitch, std::lround(held * 1000)}];
        if (samples.empty()) samples = voice.instrument(hertz_of(note.pitch), held);

        const std::size_t first = samples_in(start + most_lateness * chance());
        const double gain = gain_of(voice.decibels) * (note.soft ? soft_gain : 1) * (1 - most_unevenness * chance());
        mix_in(sound[0], samples, first, gain * std::cos(side));
        mix_in(sound[1], samples, first, gain * std::sin(side));
    }
}

void wrap_round(Samples& track, std::size_t length) {
    // The remainder also folds a tail longer than the loop: at a length of 100, sample 250 is
    // added to sample 50.
    for (std::size_t i = length; i < track.size(); ++i) track[i % length] += track[i];
    track.resize(length);
}

double peak_of(const Stereo& sound) {
    double peak = 0;
    for (const Samples& track : sound) {
        for (const float sample : track) peak = std::max<double>(peak, std::abs(sample));
    }
    return peak;
}

void trim_silence(Stereo& sound) {
    // In a silent sound the floor is 0 and nothing lies below it, so nothing is trimmed; otherwise
    // the peak stops the loop at the latest.
    const double floor = inaudible * peak_of(sound);
    while (std::abs(sound[0].back()) + std::abs(sound[1].back()) < floor) {
        for (Samples& track : sound) track.pop_back();
    }
}

/// The power is taken over the length of the score, so that the tail of an effect doesn't count as quiet time.
void set_loudness(Stereo& sound, double decibels, std::size_t length) {
    double energy = 0;
    for (const Samples& track : sound) {
        for (const float sample : track) energy += sample * sample;
    }
    const double level = std::sqrt(energy / double(sound.size() * length));
    // The smaller gain wins, so a sound with sharp peaks ends up quieter than the score asks.
    const auto gain = float(std::min(gain_of(decibels) / level, highest_peak / peak_of(sound)));
    for (Samples& track : sound) {
        for (float& sample : track) sample *= gain;
    }
}

template <int byte_count>
std::string little_endian(long long number) {
    std::string bytes;
    // Lowest byte first; a negative number keeps its two's complement, so -2 in two bytes is FE
    // FF.
    for (int i = 0; i < byte_count; ++i) bytes += char(number >> 8 * i);
    return bytes;
}

std::string chunk(const std::string& name, const std::string& content) {
    return name + little_endian<4>(std::ssize(content)) + content;
}

}  // namespace

Stereo perform(const Score& score) {
    Stereo sound;
    std::minstd_rand random;
    for (const auto& [name, voice] : score.voices) play(score, voice, random, sound);
    // Reverb writes only into samples that exist, so room for its tail is made first. Wrapping
    // comes afterwards, which carries the echo into the loop's start as well.
    for (Samples& track : sound) track.resize(track.size() + samples_in(reverb_tail));
    add_reverb(sound, score.reverb);

    const std::size_t length = samples_in(seconds_at(score, double(score.bars)));
    if (score.loop) {
        for (Samples& track : sound) wrap_round(track, length);
    } else {
        trim_silence(sound);
    }
    set_loudness(sound, score.loudness, length);
    return sound;
}

std::string wav_file(const Stereo& sound) {
    constexpr int pcm = 1, channels = 2, bits = 16, frame_bytes = channels * bits / 8;
    const std::string format = little_endian<2>(pcm) + little_endian<2>(channels) + little_endian<4>(sample_rate) +
                               little_endian<4>(sample_rate * frame_bytes) + little_endian<2>(frame_bytes) +
                               little_endian<2>(bits);
    std::string frames;
    for (std::size_t i = 0; i < sound[0].size(); ++i) {
        for (const Samples& track : sound) frames += little_endian<2>(std::lround(track[i] * 32767));
    }
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", frames));
}

}  // namespace kestrelan::synth
