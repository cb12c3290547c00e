// One audited game of the soak.
#pragma once

#include <cstdint>

#include "options.hpp"

namespace kestrelan::soak {

/// Of one game, or summed over many.
struct Tally {
    long passed = 0;
    long frames = 0;
    long turns = 0;
    long duels = 0;
    long dropouts = 0;
    long joins = 0;  // Above one and the dropouts, the link itself has ended a connection.

    Tally& operator+=(const Tally& other);
};

/// Odd seeds play a stat duel, even ones a board walk. Prints what went wrong, if anything does.
Tally play_game(std::uint64_t seed, const Options& options);

}  // namespace kestrelan::soak
