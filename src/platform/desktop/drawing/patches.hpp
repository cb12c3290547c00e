// Divides a picture into the parts that need blending, those that don't, and those that needn't be drawn at all.
#pragma once

#include <vector>

#include "platform/geometry.hpp"
#include "platform/image.hpp"

namespace kestrelan::platform::desktop {

struct Patch {
    Rect box;  // In the picture's pixels.
    bool opaque = false;
};

/// Boxes that don't overlap and hold all that shows, the opaque ones first. What a filter reads from beyond a box's
/// edge counts too. None for a picture that is too small to gain by it.
std::vector<Patch> patches_of(const Image& image);

}  // namespace kestrelan::platform::desktop
