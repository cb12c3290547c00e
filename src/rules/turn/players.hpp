// The numbers of the two players, and of the other owners that a card can have.
#pragma once

namespace kestrelan::rules {

inline constexpr int nobody = -1;
inline constexpr int the_board = 0;
inline constexpr int hosting_player = 1;
inline constexpr int joining_player = 2;
inline constexpr int player_count = 2;

constexpr int opponent_of(int player) {
    return player == hosting_player ? joining_player : hosting_player;
}

}  // namespace kestrelan::rules
