// Keeping a game finite when a player has no card to play, and so never makes the play that the rules wait for.
#pragma once

#include <optional>

#include "runtime/world.hpp"

namespace kestrelan::rules {

/// Puts back the ban on walking that has just cost the player the turn. For a player who has run out of cards for good,
/// puts back the traps that would skip the other player until this one plays again.
void lift_what_only_a_play_would(runtime::World& world, int player);

/// Once neither player can ever play again, the one with more cards wins; on a tie the one at turn loses.
std::optional<int> winner_of_dead_game(runtime::World& world, int player_at_turn);

/// Of a game that cannot go on: the one with more cards; on a tie the one not at turn. None while the host is alone.
std::optional<int> winner_by_cards(runtime::World& world, int player_at_turn);

}  // namespace kestrelan::rules
