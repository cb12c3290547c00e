// Pictures ready to be drawn, and the surfaces that can be drawn into.
#pragma once

#include <memory>

#include "platform/screen.hpp"

namespace kestrelan::runtime {

/// Cheap to copy; the pixels go with the last copy. A default sprite is "none", and drawing it does nothing.
struct Sprite {
    std::shared_ptr<platform::Texture> texture{};
    Vec2 size{};    // Of one frame.
    Vec2 origin{};  // From the top left.
    double cap = 0;
    int frames = 1;

    explicit operator bool() const { return texture != nullptr; }
    /// The sprite's rectangle as seen from its origin.
    Rect box() const { return Rect::at(-origin, size); }
};

/// A sprite that can be drawn into, with its origin at the top left.
struct Surface {
    Sprite sprite{};

    /// False for a default surface and for one that was lost when the display was reset.
    explicit operator bool() const { return sprite && !sprite.texture->lost(); }
};

/// Where something is drawn: scaled, then turned, then moved to its position.
struct Pose {
    Vec2 position{};
    Vec2 scale{1, 1};
    double angle = 0;

    Transform transform() const { return {turned({scale.x, 0}, angle), turned({0, scale.y}, angle), position}; }
};

}  // namespace kestrelan::runtime
