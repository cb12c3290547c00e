// What a joiner who drops out would lose with the piece: its place on the board, and the plays that it has to sit out.
#pragma once

#include <optional>

#include "rules/turn/player_piece.hpp"

namespace kestrelan::rules {

/// Only its own device moves a piece, so a new one stands on the start until the referee sends it back with a play.
class KeptSeat {
public:
    /// Once a frame.
    void watch(const runtime::World& world);
    /// The place that this piece has to jump to before it walks, if any.
    std::optional<Vec2> way_back(const player_piece& piece) const;

private:
    runtime::Handle<const player_piece> piece_;
    std::optional<Vec2> position_;
    int reduced_turns_ = 0;
    bool returning_ = false;
};

}  // namespace kestrelan::rules
