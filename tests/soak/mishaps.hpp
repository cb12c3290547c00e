// What befalls a match beyond its link: a late joiner, one who drops out, blackouts, and devices that miss frames.
#pragma once

#include <optional>

#include "rules/turn/status.hpp"
#include "runtime/random.hpp"
#include "support/match.hpp"

namespace kestrelan::soak {

/// Each match gets its own share of them, some none at all. A calm one only has its joiner come late.
class Mishaps {
public:
    Mishaps(support::Match& match, runtime::Random& random, bool calm);

    /// Runs one frame of the match.
    void step();

    int dropouts() const { return dropouts_; }

private:
    /// How a device falls behind.
    struct Pace {
        double missed_frames = 0;
        double hitches = 0;  // Both are chances in each frame.
        int frozen_for = 0;
    };

    void come_and_go();
    void plan_dropout();
    bool dropout_cue_is_here();
    void black_out_now_and_then();
    bool runs(Pace& pace);
    long after_seconds(double fewest, double most);

    support::Match& match_;
    runtime::Random& random_;

    std::optional<long> joins_at_;
    int dropouts_to_come_ = 0;
    int dropouts_ = 0;
    std::optional<rules::Status> dropout_cue_;
    std::optional<long> drops_at_;
    std::optional<long> next_blackout_;
    Pace host_pace_;
    Pace joiner_pace_;
};

}  // namespace kestrelan::soak
