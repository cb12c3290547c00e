/*
 * Turns the referee's answer into movement. Played cards fly to the player's effect spot; in a
 * duel whose defender is found, both cards also show their values and then leave the room. The
 * steps of a duel are all scheduled at its start, from one set of timings. The defender's handle
 * marks the duel as running, and the other player's card counts wait until it is empty.
 */
#include "client/table/presentation.hpp"

#include <string>

#include "client/room/read_outs.hpp"
#include "client/table/places.hpp"
#include "rules/cards/card_parts.hpp"
#include "runtime/text.hpp"

namespace kestrelan::client {
namespace {

using rules::card;

constexpr double own_duel_delay = 0.5;  // Lets the stat zones leave first.
constexpr double pause = 1;
constexpr Color beaten_shade = Color::rgb(0xa9adb8);

struct DuelTimings {
    Timing flight;
    Timing reveal;
    Timing leaving;
};

// Each stage starts from the end of the one before. A flight that ends at 0.6 puts the reveal at
// 1.6 to 1.7; if the values are given 2 seconds, they fade in over the first 0.5, and the cards
// start to leave at 4.6 to 4.8.
DuelTimings time_duel(runtime::World& world, double earliest) {
    const Timing flight = brisk(world, earliest);
    const Timing values{flight.end() + pause + world.random().real(0, 0.1), world.random().real(1.5, 2.6)};
    return {flight, {values.delay, values.seconds / 4}, brisk(world, values.end() + pause)};
}

void reveal(card& fighter, const std::string& stat, double value, bool beaten, Timing timing) {
    // Stored before the check, so a card without a linked part still has its value; only the tint
    // and the fade are skipped.
    fighter.CardValue = stat + " # " + runtime::number_text(value);
    if (!fighter.LinkToValueObject) return;
    auto& part = *fighter.LinkToValueObject;
    part.image_blend = beaten ? beaten_shade : colors::white;
    part.tween_offset(&ui::WindowOffsets::image_alpha__off, glide(part.image_alpha, 1, timing));
}

/// Towards the winner, who sits below the room.
void leave(card& fighter, double from_y, bool won, Timing timing, runtime::Action then) {
    // One card height past the edge: in a room 1000 high, a card 150 high goes to 1150 or to -150.
    const double to_y = won ? fighter.world().room_size().y + fighter.size().y : -fighter.size().y;
    fighter.tween(fighter.y, glide(from_y, to_y, timing, std::move(then)));
}

card* find_defender(const Turn& turn) {
    const auto used_up = cards_listed(turn.world, turn.referee.SpecialCardsUsed);
    // The list is in order of last mention, so this is the card that the referee named last among
    // those on this device.
    return used_up.empty() ? nullptr : used_up.back();
}

void set_total_cards_left(const Turn& turn, const rules::CardCounts& counts) {
    if (auto* own = turn.world.first<my_cards_count>()) own->MyText = std::to_string(counts.of(turn.me()));
    if (auto* other = turn.world.first<op_cards_count>()) {
        other->MyText = std::to_string(counts.of(rules::opponent_of(turn.me())));
    }
}

}  // namespace

void Presentation::show_own_play(const Turn& turn) {
    show_play(turn, turn.me());
}

void Presentation::show_other_play(const Turn& turn) {
    show_play(turn, rules::opponent_of(turn.me()));
    const rules::Abilities abilities = rules::parse_abilities(turn.referee.AllowSpecialAbilities);
    // Kept for duels only. If the defender wasn't found, the handle is already empty and the
    // counts appear at the next show_counts_when_due.
    if (abilities.duel) counts_due_ = abilities.counts;
}

void Presentation::show_counts(const Turn& turn) {
    // Counts that still wait are older than these and must not replace them later.
    counts_due_.reset();
    if (const auto counts = rules::parse_abilities(turn.referee.AllowSpecialAbilities).counts) {
        set_total_cards_left(turn, *counts);
    }
}

void Presentation::show_counts_when_due(const Turn& turn) {
    if (!counts_due_ || ExistingCardID) return;
    set_total_cards_left(turn, *counts_due_);
    counts_due_.reset();
}

void Presentation::show_play(const Turn& turn, int player) {
    const auto duel = rules::parse_abilities(turn.referee.AllowSpecialAbilities).duel;
    const auto played = cards_listed(turn.world, turn.referee.PlayedCardsUsed);
    // Set anew for each play, which also drops the defender of an earlier duel. A played card is
    // required because the handle is cleared by a tween that show_duel starts; with no attacker
    // nothing would start it, and the counts would wait on a duel that never ran.
    ExistingCardID = duel && !played.empty() ? find_defender(turn) : nullptr;

    for (card* each : played) {
        if (ExistingCardID) {
            show_duel(turn, *duel, *each, player);
        } else {
            flights_.fly(*each, {.to = buff_spot(turn.world, player), .timing = brisk(turn.world), .shrinks = true});
        }
    }
}

void Presentation::show_duel(const Turn& turn, const rules::DuelOutcome& duel, card& attacker, int player) {
    card& defender = *ExistingCardID;
    const bool own_play = player == turn.me();
    const DuelTimings timings = time_duel(turn.world, own_play ? own_duel_delay : 0);
    const Vec2 arena = buff_spot(turn.world, player);
    attacker.TweenAnimating = own_play;
    flights_.fly(attacker, {.to = arena, .timing = timings.flight, .shrinks = true});

    // Exactly one of the two is shaded, and a tie goes against the defender: at 5 to 5 the
    // attacker stays white.
    reveal(attacker, duel.stat, duel.attack, duel.attack < duel.defence, timings.reveal);
    reveal(defender, duel.stat, duel.defence, duel.attack >= duel.defence, timings.reveal);

    // Each card's flag is cleared by a tween of its own, so the other's removal can't leave it set.
    const bool won = duel.winner == turn.me();
    // The attacker will have flown to the arena by then, so its way out starts there and not at
    // its present y. The defender hasn't moved. Both leave by the same edge.
    leave(attacker, arena.y, won, timings.leaving, tween_animating_on_card(attacker, false));
    leave(defender, defender.y, won, timings.leaving, [this] { ExistingCardID = {}; });
}

}  // namespace kestrelan::client
