// The picture file formats, read with SDL_image and written with libpng.
#pragma once

#include <memory>

#include "platform/image.hpp"

namespace kestrelan::platform::desktop {

/// Needs no display.
std::unique_ptr<PictureCodec> make_picture_codec();

}  // namespace kestrelan::platform::desktop
