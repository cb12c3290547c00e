// Walking the allowed steps on the board, one press for each.
#pragma once

#include "client/turn/turn.hpp"

namespace kestrelan::client {

/// One frame of the walk; true once it has ended. On a trap it never does: the referee ends it.
bool walk(const Turn& turn);

/// Moves the piece to the position in `AutoSetPosTo`, when the play gave one.
void jump_if_sent(const Turn& turn);

}  // namespace kestrelan::client
