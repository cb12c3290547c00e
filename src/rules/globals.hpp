// What the rules keep on each device outside their objects.
#pragma once

namespace kestrelan::rules {

/// The defaults are the start values.
struct Globals {
    /// For the first room, once its templates stand.
    void turn_base_init_ROOM_CREATE() { *this = {}; }

    int ThisPlayerNumber = 0;  // Set once, by this device's own piece.
    int SelectNumber = 1;      // The number of the next zone.
};

}  // namespace kestrelan::rules
