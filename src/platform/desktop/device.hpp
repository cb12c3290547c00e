// A desktop computer as the game's device.
#pragma once

#include <memory>

#include "platform/device.hpp"

namespace kestrelan::platform::desktop {

/// Opens the window; the player's files are those of the current directory. When the game can't run here it throws a
/// `std::runtime_error` that says why.
std::unique_ptr<Device> make_device();

}  // namespace kestrelan::platform::desktop
