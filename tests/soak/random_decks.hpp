// The decks that the soak plays: small, so that a game is short, and otherwise as varied as they can be.
#pragma once

#include "runtime/random.hpp"
#include "support/deck_builder.hpp"

namespace kestrelan::soak {

/// As the editor makes them, with ties, blanks, signs and fractions among the values.
support::DeckPlan random_stat_deck(runtime::Random& random);

/// Over all keywords. Some have no plain card at all, so that one player or both run out of cards to play.
support::DeckPlan random_board_deck(runtime::Random& random);

}  // namespace kestrelan::soak
