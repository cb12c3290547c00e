/*
 * Logs each sound played and hands out a voice that writes gain changes and its own end back into
 * that entry. Entries are never removed, so the counts cover the whole life of the speakers.
 */
#include "sim/speakers.hpp"

#include <algorithm>

namespace kestrelan::sim {
namespace {

class Voice final : public platform::Voice {
public:
    explicit Voice(Played& record) : record_(record) {}
    // Destroying the voice is what stops a sound.
    ~Voice() override { record_.stopped = true; }

    void set_gain(double gain) override { record_.playback.gain = gain; }
    bool playing() const override { return record_.playback.loop; }

private:
    Played& record_;
};

}  // namespace

int Speakers::times_played(SoundId sound) const {
    return int(std::count_if(played_.begin(), played_.end(),
                             [&](const Played& played) { return played.playback.file == info_of(sound).file; }));
}

double Speakers::heard(SoundId sound) const {
    double gain = 0;
    // Voices of the same file add up: two loops at 0.5 give 1.
    for (const auto& [playback, stopped] : played_) {
        if (playback.file == info_of(sound).file && !stopped) gain += playback.gain;
    }
    return gain;
}

std::unique_ptr<platform::Voice> Speakers::play(const platform::Playback& playback) {
    played_.push_back({playback});
    // The voice keeps a reference to its entry, which stays valid because a deque does not move
    // its elements when it grows at the end.
    return std::make_unique<Voice>(played_.back());
}

}  // namespace kestrelan::sim
