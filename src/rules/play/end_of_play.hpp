// What becomes of a play's cards while the player walks, and when the walk is over.
#pragma once

#include "rules/play/table.hpp"

namespace kestrelan::rules {

/// The two cards of a duel go to its winner.
void put_back_used_cards(runtime::World& world);

/// Whether the piece stands in the zone of a trap, which then goes back into the deck.
bool spring_trap_zones(const player_piece& piece);

/// Each played card stays as a lasting effect, goes onto the board or goes back into the deck.
void end_play(runtime::World& world, const Table& table, const Play& play, const Path& walked);

}  // namespace kestrelan::rules
