// The order in which the host's punch layer serves the endpoints that wait for its datagrams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/network.hpp"

namespace kestrelan::online {

/// The address's four numbers, then the port, as one number whose order is that of the addresses and then the ports;
/// none for an address that is not dotted IPv4.
std::optional<std::uint64_t> endpoint_number(const Endpoint& endpoint);

/// An endpoint that waits to be sent something in this step.
struct Waiting {
    const Endpoint* endpoint = nullptr;  // Where the caller keeps it.
    int tier = 0;                        // The lower are served first.
    long served = -1;                    // The step in which it was last sent something; -1 for never.
    long heard = 0;                      // The step in which it was last heard from.
    long came = 0;                       // The step in which it came.
};

/// Whether `one` is served before `other` when both wait: those never sent anything first, then the lowest tier first,
/// and in each the one that has waited longest (sent something longest ago), then the one heard from last, which a
/// flood of once-heard ports can't be, then the one that came first.
bool comes_before(const Waiting& one, const Waiting& other);

/// Sends to as many as one step allows, in that order, to no address twice, so that any one address gets one a step.
/// Hands back the endpoints sent to.
std::vector<Endpoint> serve_in_turn(const std::vector<Waiting>& waiting, std::size_t budget,
                                    const std::function<void(const Endpoint&)>& send);

}  // namespace kestrelan::online
