// Making the pixels that go to the graphics card.
#pragma once

#include <optional>
#include <string>

#include "platform/image.hpp"

namespace kestrelan::platform::desktop {

/// Pixels whose colour is multiplied by their alpha: only these can be filtered and layered without dark fringes.
struct Premultiplied {
    Image image;
};

bool is_opaque(const Image& image);

Premultiplied premultiplied(Image image);
Image unmultiplied(Premultiplied pixels);

/// Each new pixel is the mean of those that it covers. The size is at most the image's.
Premultiplied shrunk(const Image& image, int width, int height);

/// Drawn in its own proportions, which should be those of the size; empty when it is no SVG.
std::optional<Image> rasterise_svg(const std::string& svg, int width, int height);

}  // namespace kestrelan::platform::desktop
