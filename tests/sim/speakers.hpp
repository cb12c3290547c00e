// Speakers that keep a record of what was played.
#pragma once

#include <deque>

#include "catalog/sounds.hpp"
#include "platform/speakers.hpp"

namespace kestrelan::sim {

struct Played {
    platform::Playback playback;  // With the gain that it has now.
    bool stopped = false;
};

/// A sound that does not loop is over at once.
class Speakers final : public platform::Speakers {
public:
    const std::deque<Played>& played() const { return played_; }
    int times_played(SoundId sound) const;
    /// The gain at which a looping sound is heard now; 0 when it is not playing.
    double heard(SoundId sound) const;

    std::unique_ptr<platform::Voice> play(const platform::Playback& playback) override;

private:
    std::deque<Played> played_;
};

}  // namespace kestrelan::sim
