/*
 * Remembers the joiner's position and reduced turns frame by frame, gives the turns to a
 * replacement piece at once, and offers the old position until that piece walks.
 */
#include "rules/referee/kept_seat.hpp"

#include "rules/board/board_queries.hpp"

namespace kestrelan::rules {

void KeptSeat::watch(const runtime::World& world) {
    player_piece* piece = piece_of(world, joining_player);
    if (!piece) return;
    if (piece != piece_.get()) {
        piece_ = piece;
        piece->ReducedTurn = reduced_turns_;
        returning_ = position_.has_value();
    }
    // While returning, the saved position stays frozen, or the new piece's own position would
    // overwrite it before the jump.
    returning_ = returning_ && piece->status() != Status::WalkSteps;
    if (!returning_) position_ = piece->position();
    reduced_turns_ = piece->ReducedTurn;
}

std::optional<Vec2> KeptSeat::way_back(const player_piece& piece) const {
    if (!returning_ || &piece != piece_.get()) return std::nullopt;
    const board_piece_zone* left_at = place_zone_at(piece.world(), *position_);
    if (!left_at || left_at == place_zone_at(piece.world(), piece.position())) return std::nullopt;
    return left_at->position();
}

}  // namespace kestrelan::rules
