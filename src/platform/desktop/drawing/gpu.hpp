// The graphics card, reduced to rasters and the triangle strips that are drawn from one into another.
#pragma once

#include <span>

#include "platform/desktop/drawing/patches.hpp"
#include "platform/desktop/drawing/pixels.hpp"
#include "platform/desktop/window.hpp"
#include "platform/screen.hpp"

namespace kestrelan::platform::desktop {

/// Premultiplied pixels on the graphics card; false when it had no room for them.
struct Raster {
    Owned<SDL_Texture> texture{};
    int width = 0;
    int height = 0;
    bool opaque = false;
    std::vector<Patch> patches{};
    Owned<SDL_Texture> silhouette{};  // Made when first needed, dropped when the raster is drawn into.

    explicit operator bool() const { return texture != nullptr; }
    Vec2 size() const { return {double(width), double(height)}; }
    std::size_t pixel_count() const { return std::size_t(width) * std::size_t(height); }
};

class Gpu {
public:
    /// Throws `DisplayError`.
    explicit Gpu(Window& window);

    /// Of a raster, in pixels.
    int max_side() const { return max_side_; }

    Raster upload(const Premultiplied& pixels);
    /// A transparent raster that can be drawn into and read.
    Raster make_target(int width, int height);
    Premultiplied read(const Raster& target);

    void clear(Raster& target, Color color, double alpha);
    /// Plain colour without a source. The positions are in the target's pixels.
    void draw(Raster& target, Raster* source, std::span<const Vertex> strip, const Paint& paint);
    /// Replaces the target's pixels, stretching the source's.
    void copy(Raster& target, Raster& source);
    /// Puts the raster into this box of the window, with black around it.
    void show(const Raster& frame, const Rect& box);

private:
    Raster make_raster(int width, int height, int access);
    SDL_Texture* silhouette_of(Raster& raster);
    void aim_at(Raster& target);

    Owned<SDL_Renderer> renderer_;
    int max_side_ = 0;
};

}  // namespace kestrelan::platform::desktop
