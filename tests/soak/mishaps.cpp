/*
 * Decides in each frame whether the joiner comes or goes, whether the link blacks out and which
 * devices miss the frame, and then steps the match. Planned events are frame numbers in optionals,
 * where empty means that none is planned. The draws share one generator, so adding or reordering
 * one changes what a seed brings about.
 */
#include "mishaps.hpp"

#include "rules/turn/player_piece.hpp"

namespace kestrelan::soak {
namespace {

using rules::Status;
using support::Departure;

constexpr int longest_blackout_ms = 3000;
constexpr int longest_hitch = steps_per_second / 2;

}  // namespace

Mishaps::Mishaps(support::Match& match, runtime::Random& random, bool calm) : match_(match), random_(random) {
    joins_at_ = random_.chance(0.3) ? match_.frames() : after_seconds(0, 15);
    // A calm match leaves the dropouts, blackouts and paces at their empty defaults.
    if (calm) return;

    if (random_.chance(0.6)) dropouts_to_come_ = random_.whole(1, 3);
    plan_dropout();
    if (random_.chance(0.5)) next_blackout_ = after_seconds(0, 30);
    for (Pace* pace : {&host_pace_, &joiner_pace_}) {
        if (random_.chance(0.5)) *pace = {.missed_frames = random_.real(0, 0.2), .hitches = random_.real(0, 0.003)};
    }
}

void Mishaps::step() {
    come_and_go();
    black_out_now_and_then();
    // Drawn into a variable first, because C++ leaves the order of evaluating arguments open and
    // the two draws must keep theirs.
    const bool host_runs = runs(host_pace_);
    match_.step(host_runs, runs(joiner_pace_));
}

void Mishaps::come_and_go() {
    if (joins_at_) {
        // Until the joiner is in, no dropout is considered.
        if (match_.frames() < *joins_at_) return;
        joins_at_.reset();
        match_.join();
    }
    if (!drops_at_ && dropout_cue_is_here()) drops_at_ = after_seconds(0, 0.3);
    if (!drops_at_ || match_.frames() < *drops_at_) return;

    match_.drop_joiner(random_.chance(0.5) ? Departure::quits : Departure::vanishes);
    ++dropouts_;
    joins_at_ = after_seconds(0, 8);
    plan_dropout();
}

void Mishaps::plan_dropout() {
    drops_at_.reset();
    dropout_cue_.reset();
    // With 1 to come, the first call plans it and the call after that dropout plans nothing.
    if (dropouts_to_come_-- <= 0) return;
    if (random_.chance(0.2)) {
        drops_at_ = after_seconds(1, 60);
    } else {
        dropout_cue_ = Status(random_.whole(int(Status::idle), int(Status::Done)));
    }
}

/// The joiner leaves at a status of either player.
bool Mishaps::dropout_cue_is_here() {
    if (!dropout_cue_ || !match_.joiner().in_game_room()) return false;
    for (support::Player* player : {&match_.host(), &match_.joiner()}) {
        const auto* piece = rules::piece_of(player->world(), player->state().rules_globals.ThisPlayerNumber);
        if (piece && piece->status() == dropout_cue_) return true;
    }
    return false;
}

void Mishaps::black_out_now_and_then() {
    if (!next_blackout_ || match_.frames() < *next_blackout_) return;
    match_.internet().black_out(std::chrono::milliseconds(random_.whole(100, longest_blackout_ms)));
    // At least 8 seconds on, well past the longest blackout of 3.
    next_blackout_ = after_seconds(8, 60);
}

bool Mishaps::runs(Pace& pace) {
    // The count includes this frame: 3 means that this one and the next two are missed.
    if (pace.frozen_for == 0 && random_.chance(pace.hitches)) pace.frozen_for = random_.whole(1, longest_hitch);
    if (pace.frozen_for == 0) return !random_.chance(pace.missed_frames);
    --pace.frozen_for;
    return false;
}

long Mishaps::after_seconds(double fewest, double most) {
    return match_.frames() + runtime::steps_in(random_.real(fewest, most));
}

}  // namespace kestrelan::soak
