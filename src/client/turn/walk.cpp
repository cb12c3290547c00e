/*
 * Lets the player walk the allowed steps, one neighbouring place for each press, and moves the
 * piece when a play sends it elsewhere. In each frame walk checks for a trap under the resting
 * piece, then offers places, and step_onto starts the motion and records the place. NewSteps
 * counts the steps left and Walking marks a step in motion. WaitForServer halts everything, and
 * once it is set nothing here takes it back.
 */
#include "client/turn/walk.hpp"

#include <fmt/core.h>

#include "client/table/motion.hpp"
#include "rules/board/board_queries.hpp"
#include "rules/cards/card.hpp"
#include "rules/cards/keywords.hpp"
#include "rules/turn/abilities.hpp"

namespace kestrelan::client {
namespace {

using rules::board_piece;
using rules::board_piece_zone;
using rules::player_piece;

constexpr double step_seconds = 1;
constexpr double jump_seconds = 3;
// Added to the scale, not multiplied with it: a piece at scale 1 swells to 4.
constexpr double jump_swell = 3;

void player_set_walking(player_piece& piece, bool value) {
    piece.Walking = value;
}

// A trap covers the whole zone in which its position lies. A card whose position can't be parsed,
// or lies in no zone, is passed over.
bool trap_lies_at(const Turn& turn, Vec2 position) {
    if (turn.referee.GotAntiTrapCard != 0) return false;
    return turn.world.all<rules::card>().find([&](const rules::card& trap) {
        if (!trap.on_board() || !trap.has(rules::keyword::choose_board_piece_to_set_trap)) return false;
        const auto set_at = rules::parse_position(trap.AffectPlayersInZoneData);
        const auto* zone = set_at ? rules::place_zone_at(turn.world, *set_at) : nullptr;
        return zone && zone->contains(position);
    });
}

bool may_enter(const Turn& turn, const board_piece_zone& zone) {
    const bool OtherPlayerStandThere =
        turn.world.all<player_piece>().find([&](const player_piece& piece) { return piece.meets(zone); });
    return !OtherPlayerStandThere || rules::parse_abilities(turn.referee.AllowSpecialAbilities).use_others_place;
}

void step_onto(const Turn& turn, const board_piece& place) {
    player_piece& piece = turn.piece;
    player_set_walking(piece, true);
    // Paid when the step starts. With 1 step left it becomes 0, and walk then waits for Walking to
    // fall before it ends.
    --piece.NewSteps;
    rules::append_step(piece.PositionsWalkedOnTheBoard_temp, place.position());

    // The referee takes a trap away as soon as the piece enters its zone, which can be before the step is over.
    const bool trapped = trap_lies_at(turn, place.position());
    // The trap is judged at the start, the steps left on arrival. A trap on the last step finds
    // NewSteps at 0, so the piece doesn't wait and the walk ends normally.
    const auto arrive = [&piece, trapped] {
        player_set_walking(piece, false);
        piece.WaitForServer = trapped && piece.NewSteps > 0;
    };
    piece.tween(piece.y, {.from = piece.y, .to = place.y, .seconds = step_seconds});
    // Both tweens last equally long, so one of them is enough to report the arrival.
    piece.tween(piece.x, {.from = piece.x, .to = place.x, .seconds = step_seconds, .on_finish = arrive});
}

void offer_steps(const Turn& turn) {
    const auto* standing = rules::place_zone_at(turn.world, turn.piece.position());
    if (!standing) return;
    const board_piece& here = *standing->MyParent;

    for (board_piece_zone& zone : turn.world.all<board_piece_zone>()) {
        if (!zone.MyParent) continue;
        const board_piece& there = *zone.MyParent;
        // This branch only logs; the next condition decides about the step.
        if (turn.pressed(zone) && may_enter(turn, zone)) {
            turn.world.log(fmt::format("Check if different {}!={}", there.id(), here.id()));
            if (&there != &here) turn.world.log("Check if near");
        }
        // The offer stands last, so that only a different, touching place that may be entered is
        // offered. The return keeps it to one step a frame.
        if (&there != &here && there.meets(here) && may_enter(turn, zone) && turn.offer(zone)) {
            step_onto(turn, there);
            return;
        }
    }
}

}  // namespace

bool walk(const Turn& turn) {
    player_piece& piece = turn.piece;
    if (piece.WaitForServer) return false;
    if (piece.NewSteps <= 0) return !piece.Walking;

    // Catches a trap under a piece that is at rest with steps left, for example where a jump has
    // put it.
    if (!piece.Walking && trap_lies_at(turn, piece.position())) {
        piece.WaitForServer = true;
        return false;
    }
    if (!piece.Walking && rules::board_is_ready(turn.world) && !rules::reached_goal(piece)) offer_steps(turn);
    // Gives up the remaining steps; a later call then ends the walk, once no step is in motion.
    if (turn.offer_end_turn()) piece.NewSteps = 0;
    return false;
}

void jump_if_sent(const Turn& turn) {
    const auto target = rules::parse_position(turn.referee.AutoSetPosTo, rules::jump_separator);
    if (!target) return;

    player_piece& piece = turn.piece;
    constexpr auto ease = runtime::Ease::in_sine;
    piece.TweenAnimating = true;
    piece.tween(piece.x, {.from = piece.x, .to = target->x, .seconds = jump_seconds, .ease = ease});
    piece.tween(piece.y, {.from = piece.y, .to = target->y, .seconds = jump_seconds, .ease = ease});
    // Half the time for each way, 1.5 seconds up and 1.5 back, makes the swelling last as long as
    // the 3-second jump. Its end clears TweenAnimating for all three tweens.
    piece.tween_scale({.from = piece.image_xscale,
                       .to = piece.image_xscale + jump_swell,
                       .seconds = jump_seconds / 2,
                       .ease = ease,
                       .repeat = runtime::Repeat::there_and_back,
                       .on_finish = tween_animating_on_card(piece, false)});
}

}  // namespace kestrelan::client
