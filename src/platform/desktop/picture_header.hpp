// What a PNG, JPG or GIF file says of itself before any pixel is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrelan::platform::desktop {

struct PictureHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int orientation = 1;  // How the camera was held, as EXIF numbers it: 1 is upright.
};

/// Empty for any other format, and for a file that is cut short, of which the decoders would make half a picture.
std::optional<PictureHeader> read_picture_header(std::string_view file);

}  // namespace kestrelan::platform::desktop
