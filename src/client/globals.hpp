// What the turn client leaves for the game room's controls to show; it writes all of it anew in every frame.
#pragma once

#include <string>
#include <vector>

#include "rules/turn/player_piece.hpp"

namespace kestrelan::client {

struct Globals {
    runtime::Handle<rules::player_piece> player_piece_local;
    std::string TestData;
    /// The cards, zones and buttons on which a press would move the turn on.
    std::vector<runtime::Handle<runtime::Object>> pressable;
};

}  // namespace kestrelan::client
