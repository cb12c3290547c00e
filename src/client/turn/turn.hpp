// The game as this device's player stands in it during one frame.
#pragma once

#include "client/globals.hpp"
#include "rules/referee/server_handler.hpp"
#include "runtime/world.hpp"

namespace kestrelan::client {

struct Turn {
    runtime::World& world;
    Globals& globals;
    rules::server_handler& referee;
    rules::player_piece& piece;  // This device's own.

    int me() const { return piece.my_player_number; }

    /// Moves the piece on, which asks the referee for the work of that status.
    void move_on(rules::Status status) const;

    /// Whether the player pressed this object in this frame, rather than a window or a control that lies over it.
    bool pressed(const runtime::Object& object) const;
    /// Shows the player that the object can be pressed, and answers whether it was.
    bool offer(runtime::Object& object) const;
    /// The same for "End Turn".
    bool offer_end_turn() const;
};

}  // namespace kestrelan::client
