// Keeps the rasters that can be made again, each in the few sizes in which it was drawn of late.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/desktop/drawing/gpu.hpp"

namespace kestrelan::platform::desktop {

/// How finely something is about to be drawn.
struct Detail {
    double scale = 1;         // Target pixels to one of its own units.
    double target_scale = 1;  // Target pixels to one of the target's units.
    bool fleeting = false;    // The next frame draws it again, so a raster of another size will do for now.
};

class RasterCache {
public:
    explicit RasterCache(std::size_t max_pixels) : max_pixels_(max_pixels) {}

    /// The raster lives at least until the next call of another method.
    Raster& get(std::string_view name, int size, const Detail& detail, const std::function<Raster()>& make);

    /// Drops the rasters that are longest unused when there are too many, but none that the last frame showed.
    void next_frame();
    void forget(std::string_view name);
    void clear();

private:
    struct Entry {
        Raster raster;
        std::uint64_t last_used = 0;
    };
    using Sizes = std::map<int, Entry>;

    void drop_used_until(std::uint64_t frame);

    std::size_t max_pixels_;
    std::map<std::string, Sizes, std::less<>> entries_;
    std::size_t pixels_ = 0;
    std::size_t pixels_made_this_frame_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace kestrelan::platform::desktop
