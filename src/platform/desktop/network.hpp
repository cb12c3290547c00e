// The machine's real sockets.
#pragma once

#include <memory>

#include "platform/network.hpp"

namespace kestrelan::platform::desktop {

std::unique_ptr<Network> make_network();

}  // namespace kestrelan::platform::desktop
