#include "synth/reverb.hpp"

#include <cmath>

namespace kestrelan::synth {
namespace {

constexpr double seconds_to_fall_60_decibels = 1.9;
constexpr float brightness = 0.45f;  // Of the walls, which swallow the treble first.
constexpr float rumble = 0.03f;      // Below about 200 Hz an echo is only mud.

// In samples; no two share a factor, so their echoes never line up.
constexpr std::size_t wall_delays[] = {1327, 1597, 1871, 2129, 2393, 2689, 2971, 3259};
constexpr std::size_t scatter_delays[] = {149, 271, 433, 607};

class Delay {
public:
    explicit Delay(std::size_t length) : samples_(length) {}

    float out() const { return samples_[place_]; }
    void put(float sample) {
        samples_[place_] = sample;
        if (++place_ == samples_.size()) place_ = 0;
    }

private:
    Samples samples_;
    std::size_t place_ = 0;
};

/// Delay lines that each feed all the others.
class Hall {
public:
    Hall() {
        for (const std::size_t length : scatter_delays) scatterers_.emplace_back(length);
        for (const std::size_t length : wall_delays) {
            const double decibels = -60 * double(length) / sample_rate / seconds_to_fall_60_decibels;
            walls_.push_back({Delay(length), float(std::pow(10, decibels / 20))});
        }
    }

    std::array<float, 2> echo(float sample) {
        low_ += rumble * (sample - low_);
        const float scattered = scatter(sample - low_);

        std::array<float, 2> sides{};
        for (std::size_t i = 0; i < walls_.size(); ++i) {
            Wall& wall = walls_[i];
            wall.heard += brightness * (wall.delay.out() * wall.gain - wall.heard);
            sides[i % 2] += wall.heard;
        }
        const float shared = (sides[0] + sides[1]) * 2 / float(walls_.size());
        for (Wall& wall : walls_) wall.delay.put(wall.heard - shared + scattered / 4);
        return sides;
    }

private:
    struct Wall {
        Delay delay;
        float gain = 0;
        float heard = 0;
    };

    /// All-pass filters, which smear a click without colouring a tone.
    float scatter(float sample) {
        for (Delay& delay : scatterers_) {
            const float inner = sample + 0.6f * delay.out();
            sample = delay.out() - 0.6f * inner;
            delay.put(inner);
        }
        return sample;
    }

    std::vector<Delay> scatterers_;
    std::vector<Wall> walls_;
    float low_ = 0;
};

}  // namespace

void add_reverb(Stereo& sound, double amount) {
    Hall hall;
    auto& [left, right] = sound;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const auto echo = hall.echo((left[i] + right[i]) / 2);
        left[i] += float(amount) * echo[0];
        right[i] += float(amount) * echo[1];
    }
}

}  // namespace kestrelan::synth
