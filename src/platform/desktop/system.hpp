// GNU/Linux: its clocks, language, debug output and dialogs.
#pragma once

#include <memory>

#include "platform/system.hpp"

namespace kestrelan::platform::desktop {

class Window;

/// Logs to the standard output.
std::unique_ptr<System> make_system(Window& window);
std::unique_ptr<Dialogs> make_dialogs(Window& window, System& system);

}  // namespace kestrelan::platform::desktop
