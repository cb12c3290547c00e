// The game's window on the desktop.
#pragma once

#include <stdexcept>

#include "platform/desktop/sdl.hpp"
#include "platform/geometry.hpp"

namespace kestrelan::platform::desktop {

/// Says in one line why the game can't be shown.
struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Window {
public:
    enum class Place { desktop, off_screen };

    /// Throws `DisplayError`.
    Window(Vec2 size, Place place);

    void set_icon(Image icon);
    void ask_for_attention();

    /// In the units of mouse positions, which on some desktops are larger than pixels.
    Vec2 size() const;
    Vec2 size_in_pixels() const;
    Vec2 display_size() const;
    bool hidden() const;
    SDL_Window* native() const { return window_.get(); }

private:
    SdlSubsystem video_;
    Owned<SDL_Window> window_;
};

}  // namespace kestrelan::platform::desktop
