// Playing sounds, fading them, and the volume settings that apply to them.
#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "catalog/sounds.hpp"
#include "platform/speakers.hpp"

namespace kestrelan::runtime {

/// One playing of a sound. The default names none, and every operation passes over one that has ended.
enum class SoundInstance { none };

class Audio {
public:
    explicit Audio(platform::Speakers& speakers) : speakers_(speakers) {}

    SoundInstance play(SoundId sound, int priority, double gain = 1) { return start(sound, false, priority, gain); }
    SoundInstance loop(SoundId sound, int priority, double gain = 1) { return start(sound, true, priority, gain); }
    void stop(SoundInstance instance);
    bool exists(SoundInstance instance) const;

    void fade(SoundInstance instance, double to, std::chrono::milliseconds time);
    /// The instance's own, without the volume settings.
    double gain(SoundInstance instance) const;

    void set_master_gain(double gain);
    void set_group_gain(SoundGroup group, double gain);

    /// Moves the fades on by one step.
    void advance();

private:
    struct Playing {
        SoundInstance instance;
        SoundGroup group;
        std::unique_ptr<platform::Voice> voice;
        double gain = 1;
        double target_gain = 1;
        int fade_steps = 0;
    };

    SoundInstance start(SoundId sound, bool loop, int priority, double gain);
    double heard_gain(SoundGroup group, double gain) const;
    void apply_gain(Playing& playing) const;

    platform::Speakers& speakers_;
    std::vector<Playing> playing_;
    int started_ = 0;
    double master_gain_ = 1;
    std::array<double, 3> group_gains_{1, 1, 1};
};

}  // namespace kestrelan::runtime
