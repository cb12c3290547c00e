// The whole outside world of one running game.
#pragma once

#include "platform/controls.hpp"
#include "platform/extensions.hpp"
#include "platform/files.hpp"
#include "platform/image.hpp"
#include "platform/network.hpp"
#include "platform/screen.hpp"
#include "platform/speakers.hpp"
#include "platform/system.hpp"

namespace kestrelan {

/// The game takes one step a frame, at this rate whatever the display's.
inline constexpr int steps_per_second = 60;

/// The size in which the game is laid out; the screen scales it to the window.
inline constexpr Vec2 frame_size{1280, 720};

namespace platform {

class Device {
public:
    virtual ~Device() = default;

    virtual Screen& screen() = 0;
    virtual Controls& controls() = 0;
    virtual Speakers& speakers() = 0;
    virtual Network& network() = 0;
    virtual Files& files() = 0;
    virtual const PictureCodec& pictures() = 0;
    virtual System& system() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Extensions extensions() = 0;
};

}  // namespace platform
}  // namespace kestrelan
