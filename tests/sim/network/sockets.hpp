// The sockets of one simulated program.
#pragma once

#include <memory>

#include "platform/network.hpp"
#include "sim/network/fabric.hpp"

namespace kestrelan::sim {

std::unique_ptr<platform::Network> make_adapter(Fabric& fabric, Machine& machine);

}  // namespace kestrelan::sim
