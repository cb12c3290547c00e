// What a joiner remembers of the outer ports of each host's router, and the guesses that it makes from them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/files.hpp"
#include "platform/network.hpp"
#include "runtime/random.hpp"

namespace kestrelan::online {

/// 0 where no port is known.
struct PredictedPorts {
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
};

/// Enters the port at which the master saw the server into "nubra_predict.ini"; answers what now stands there.
PredictedPorts remember_port(platform::Files& files, const Endpoint& server);

/// The ports between the two, shuffled.
std::vector<std::uint16_t> candidate_ports(PredictedPorts predicted, runtime::Random& random);

}  // namespace kestrelan::online
