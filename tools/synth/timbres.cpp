/*
 * Computes the samples of single notes in four ways: decaying partials, a repeated wave with
 * breath, filtered noise, and a drum tone whose pitch bends. Each works out its length, fills a
 * buffer and passes it through one fade that brings both ends to zero. The last three hand a
 * function of time to a common loop. These functions carry phase or filter state along, so they
 * have to be called once for each sample, in order.
 */
#include "synth/timbres.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <random>

namespace kestrelan::synth {
namespace {

constexpr double turn = 2 * std::numbers::pi;
constexpr double middle_c = 261.63;
constexpr double highest_partial = 12'000;
// Counted in lives, each a fall to 1/e; after 6 of them about 0.25% is left.
constexpr double lives_until_silent = 6;

/// From 0 to 1 without a corner, which would click.
double ramp(double time, double length) {
    const double x = std::clamp(time / length, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

Samples generate(double seconds, auto value_at) {
    Samples samples(samples_in(seconds));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(value_at(double(i) / sample_rate));
    return samples;
}

Samples faded(Samples samples, double in, double out) {
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double left = double(samples.size() - 1 - i) / sample_rate;
        samples[i] *= float(ramp(double(i) / sample_rate, in) * ramp(left, out));
    }
    return samples;
}

/// White noise through a band-pass filter whose centre may move, up to a sixth of the sample rate.
class NoiseBand {
public:
    explicit NoiseBand(double seed) : random_(unsigned(seed)) {}

    double next(double hertz, double sharpness) {
        const double white = double(random_()) / double(random_.max()) * 2 - 1;
        // At the limit this is 2 * sin(pi / 6) = 1; higher speeds could make the feedback below
        // unstable.
        const double speed = 2 * std::sin(turn / 2 * std::min(hertz / sample_rate, 1.0 / 6));
        low_ += speed * band_;
        band_ += speed * (white - low_ - band_ / sharpness);
        // One more gentle filter takes the hiss off.
        return smooth_ += std::min(speed, 0.7) * (band_ - smooth_);
    }

private:
    std::minstd_rand random_;
    double low_ = 0;
    double band_ = 0;
    double smooth_ = 0;
};

/// One period of a sum of harmonics.
class Wave {
public:
    // The extra entry repeats the first, so that `at` can blend entry 1023 with a successor.
    Wave(const std::vector<double>& harmonics, double hertz) : table_(size + 1) {
        // Harmonics above half the sample rate would fold back as false tones, so the sum stops
        // well before: at 2000 Hz, at most 5 remain.
        for (std::size_t n = 1; n <= harmonics.size() && double(n) * hertz < highest_partial; ++n) {
            // Scattered phases keep the harmonics from piling up into a peak.
            const double phase = double(n * n);
            for (std::size_t i = 0; i <= size; ++i) {
                table_[i] += harmonics[n - 1] * std::sin(turn * double(n * i) / size + phase);
            }
        }
    }

    double at(double periods) const {
        const double place = (periods - std::floor(periods)) * size;
        const auto index = std::size_t(place);
        return std::lerp(table_[index], table_[index + 1], place - double(index));
    }

private:
    static constexpr std::size_t size = 1024;
    std::vector<double> table_;
};

}  // namespace

Samples Ringing::operator()(double hertz, double held) const {
    // High notes die sooner: two octaves above middle C, lives are halved.
    const double endurance = std::sqrt(middle_c / hertz);
    Samples samples(samples_in(std::min(held + damping, partials.front().life * endurance * lives_until_silent)));
    for (const Partial& partial : partials) {
        if (partial.ratio * hertz > highest_partial) continue;
        const double life = partial.life * endurance;
        // Each multiplication by this turns the value by one sample's angle and shrinks it by one
        // sample's decay, which spares a sine and an exponential. The value starts out real, so
        // its imaginary part, the sine that is heard, starts at 0.
        const auto step = std::polar(std::exp(-1 / (life * sample_rate)), turn * partial.ratio * hertz / sample_rate);
        std::complex<double> value = partial.level;
        const std::size_t heard = std::min(samples.size(), samples_in(2 * life * lives_until_silent));
        for (std::size_t i = 0; i < heard; ++i, value *= step) samples[i] += float(value.imag());
    }
    // A note shorter than twice its damping fades over its second half.
    const double fade_out = std::min(damping, double(samples.size()) / sample_rate / 2);
    return faded(std::move(samples), attack, fade_out);
}

Samples Sustained::operator()(double hertz, double held) const {
    constexpr double vibrato_hertz = 5.2;
    const Wave wave(harmonics, hertz);
    NoiseBand air(hertz);
    double periods = 0;
    const auto value_at = [&](double time) {
        // Adding up steps keeps the wave unbroken while vibrato changes its speed. Vibrato sets in
        // after 0.15 s and is full at 0.65 s.
        periods += hertz / sample_rate * (1 + vibrato * ramp(time - 0.15, 0.5) * std::sin(turn * vibrato_hertz * time));
        double value = wave.at(periods) + breath * air.next(2 * hertz, 2);
        // Two more copies, one sharp and one flat: around 440 Hz, a detuning of 0.0015 puts them
        // at about 440.66 and 439.54. The offsets keep the three from starting in step.
        if (detuning > 0)
            value += 0.6 * (wave.at(periods * (1 + detuning) + 0.3) + wave.at(periods * (1 - 0.7 * detuning) + 0.55));
        return value * (0.75 + 0.25 * std::exp(-time));  // A player eases off in a long note.
    };
    // The fade is longer than the release, so it begins half a release before the note is let go.
    return faded(generate(held + release, value_at), attack, 1.5 * release);
}

Samples Rustling::operator()(double hertz, double held) const {
    const double peak = swell * held;
    NoiseBand noise(hertz);
    const auto value_at = [&](double time) {
        // Without a swell, `peak` is 0 and the rising branch, which divides by it, isn't entered.
        const double level = time < peak ? std::pow(ramp(time, peak), 2) : std::exp((peak - time) / life);
        return level * noise.next(hertz * std::pow(glide, std::min(time / held, 1.0)), sharpness);
    };
    return faded(generate(peak + life * lives_until_silent, value_at), 0.001, life);
}

Samples Drumming::operator()(double hertz, double /*held*/) const {
    double angle = 0;
    const auto value_at = [&](double time) {
        // The pitch starts at 1 + `bend` times `hertz` and settles within a few hundredths of a
        // second.
        angle += turn * hertz / sample_rate * (1 + bend * std::exp(-time / 0.02));
        const double level = std::exp(-time / life);
        // The overtones carry the level twice, so they die twice as fast as the fundamental.
        return level * (std::sin(angle) + 0.4 * level * std::sin(1.5 * angle) + 0.25 * level * std::sin(2 * angle));
    };
    return faded(generate(life * lives_until_silent, value_at), 0.002, life);
}

}  // namespace kestrelan::synth
