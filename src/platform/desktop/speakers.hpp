// Sound through SDL_mixer.
#pragma once

#include <memory>

#include "platform/files.hpp"
#include "platform/speakers.hpp"

namespace kestrelan::platform::desktop {

/// They play nothing on a machine without a sound device.
std::unique_ptr<Speakers> make_speakers(const Files& files);

}  // namespace kestrelan::platform::desktop
