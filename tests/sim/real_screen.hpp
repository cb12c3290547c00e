// A simulated device that also draws with the desktop's renderer, for tests of real pixels.
#pragma once

#include <memory>

#include "platform/desktop/window.hpp"
#include "sim/device.hpp"

namespace kestrelan::sim {

/// Give this to the world or the game in place of the device that it wraps. That device still takes the test's presses
/// and records what is drawn, now laid out in the real fonts. Off screen it needs no display.
class RealScreen final : public platform::Device {
public:
    using Place = platform::desktop::Window::Place;

    explicit RealScreen(sim::Device& device, Vec2 window_size = frame_size, Place place = Place::off_screen);
    ~RealScreen() override;

    /// Painting is slow, and can be off between the frames that are looked at.
    void set_painting(bool on);
    /// The last frame, in the window's pixels.
    Image frame();

    platform::Screen& screen() override;
    platform::Controls& controls() override { return device_.controls(); }
    platform::Speakers& speakers() override { return device_.speakers(); }
    platform::Network& network() override { return device_.network(); }
    platform::Files& files() override { return device_.files(); }
    const platform::PictureCodec& pictures() override { return device_.pictures(); }
    platform::System& system() override { return device_.system(); }
    platform::Dialogs& dialogs() override { return device_.dialogs(); }
    platform::Extensions extensions() override { return device_.extensions(); }

private:
    class BothScreens;

    sim::Device& device_;
    std::unique_ptr<BothScreens> screens_;
};

}  // namespace kestrelan::sim
