// The order in which the host's punch layer serves the endpoints that wait for its datagrams.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/network.hpp"

namespace kestrelan::online {

/// An endpoint that waits to be sent something in this step.
struct Waiting {
    Endpoint endpoint;
    int tier = 0;      // The lower are served first.
    long served = -1;  // The step in which it was last sent something; -1 for never.
    long heard = 0;    // The step in which it was last heard from.
    long came = 0;     // The step in which it came.
};

/// Sends to as many as one step allows: those never sent anything first, then the lowest tier first, and in each the
/// one that has waited longest (sent something longest ago), then the one heard from last, which a flood of once-heard
/// ports can't be, then the one that came first; to no address twice, so that any one address gets one a step. Hands
/// back the endpoints sent to.
std::vector<Endpoint> serve_in_turn(std::vector<Waiting> waiting, std::size_t budget,
                                    const std::function<void(const Endpoint&)>& send);

}  // namespace kestrelan::online
