// Showing a play once the referee has resolved it: the played cards, the stat duel, and the card counts.
#pragma once

#include <optional>

#include "client/table/motion.hpp"
#include "client/turn/turn.hpp"
#include "rules/cards/card.hpp"
#include "rules/turn/abilities.hpp"

namespace kestrelan::client {

class Presentation {
public:
    explicit Presentation(Flights& flights) : flights_(flights) {}

    /// A duel holds the turn up, through `TweenAnimating`, until its cards have left.
    void show_own_play(const Turn& turn);
    /// Holds nothing up, so the referee may take the cards away before they have left.
    void show_other_play(const Turn& turn);

    /// The counts of the latest play, at once.
    void show_counts(const Turn& turn);
    /// Those of the other player's duel, once it is over in either way.
    void show_counts_when_due(const Turn& turn);

private:
    /// A duel whose defender this device lacks is shown like a play without one.
    void show_play(const Turn& turn, int player);
    void show_duel(const Turn& turn, const rules::DuelOutcome& duel, rules::card& attacker, int player);

    Flights& flights_;
    runtime::Handle<rules::card> ExistingCardID;  // The defender, until it has left.
    std::optional<rules::CardCounts> counts_due_;
};

}  // namespace kestrelan::client
