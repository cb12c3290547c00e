// The desktop's mouse, touch screen and keyboard.
#pragma once

#include <memory>

#include "platform/controls.hpp"

namespace kestrelan::platform::desktop {

class Screen;
class Window;

/// Reads all of the window's events, so it also tells the screen when the display is reset.
std::unique_ptr<Controls> make_controls(Window& window, Screen& screen);

}  // namespace kestrelan::platform::desktop
