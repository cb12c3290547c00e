// What the rules keep on each device outside their objects.
#pragma once

namespace kestrelan::rules {

/// The defaults are the start values.
struct Globals {
    int ThisPlayerNumber = 0;  // Set once, by this device's own piece.
    int SelectNumber = 1;      // The number of the next zone.
};

}  // namespace kestrelan::rules
