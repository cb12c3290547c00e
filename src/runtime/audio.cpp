/*
 * Starts sounds, keeps a list of those playing and fades their gain step by step. Each keeps its
 * own gain, and what is heard is that gain times its group's and the master's, worked out again
 * whenever one of them changes. `advance` is meant for once per step: it drops finished sounds and
 * moves the fades on.
 */
#include "runtime/audio.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/tweens.hpp"

namespace kestrelan::runtime {
namespace {

auto* find(auto& playing, SoundInstance instance) {
    const auto found =
        std::find_if(playing.begin(), playing.end(), [&](const auto& sound) { return sound.instance == instance; });
    return found == playing.end() ? nullptr : &*found;
}

}  // namespace

SoundInstance Audio::start(SoundId sound, bool loop, int priority, double gain) {
    const SoundInfo& info = info_of(sound);
    auto voice = speakers_.play({info.file, loop, priority, heard_gain(info.group, gain)});
    if (!voice) return SoundInstance::none;
    playing_.push_back({SoundInstance(++started_), info.group, std::move(voice), gain, gain});
    return playing_.back().instance;
}

void Audio::stop(SoundInstance instance) {
    std::erase_if(playing_, [&](const Playing& sound) { return sound.instance == instance; });
}

bool Audio::exists(SoundInstance instance) const {
    return find(playing_, instance) != nullptr;
}

void Audio::fade(SoundInstance instance, double to, std::chrono::milliseconds time) {
    Playing* sound = find(playing_, instance);
    if (!sound) return;
    sound->target_gain = to;
    sound->fade_steps = steps_in(std::chrono::duration<double>(time).count());
    // A fade time that gives no steps takes effect at once, as `advance` skips sounds with none
    // left.
    if (sound->fade_steps == 0) sound->gain = to;
    apply_gain(*sound);
}

double Audio::gain(SoundInstance instance) const {
    const Playing* sound = find(playing_, instance);
    return sound ? sound->gain : 0;
}

void Audio::set_master_gain(double gain) {
    master_gain_ = gain;
    for (Playing& sound : playing_) apply_gain(sound);
}

void Audio::set_group_gain(SoundGroup group, double gain) {
    group_gains_[std::size_t(group)] = gain;
    for (Playing& sound : playing_) apply_gain(sound);
}

void Audio::advance() {
    std::erase_if(playing_, [](const Playing& sound) { return !sound.voice->playing(); });
    for (Playing& sound : playing_) {
        if (sound.fade_steps == 0) continue;
        // Dividing by the steps left makes the fade even: from 0 to 1 in 4 steps, the fractions
        // 1/4, 1/3, 1/2 and 1 give 0.25, 0.5, 0.75 and 1.
        sound.gain = std::lerp(sound.gain, sound.target_gain, 1.0 / sound.fade_steps--);
        apply_gain(sound);
    }
}

double Audio::heard_gain(SoundGroup group, double gain) const {
    // Clamped after the product, so with the master at 1 a gain of 1.5 in a group at 0.5 is heard
    // as 0.75, not 0.5.
    return std::clamp(gain * group_gains_[std::size_t(group)] * master_gain_, 0.0, 1.0);
}

void Audio::apply_gain(Playing& playing) const {
    playing.voice->set_gain(heard_gain(playing.group, playing.gain));
}

}  // namespace kestrelan::runtime
