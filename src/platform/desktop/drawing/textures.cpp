#include "platform/desktop/drawing/textures.hpp"

#include <algorithm>

namespace kestrelan::platform::desktop {
namespace {

constexpr double max_art_pixels = 2560 * 1600;
// In the target's units. Small art is blown up further only in passing, by a zoom that is over before the eye minds.
constexpr double max_area_of_small_art = 1024 * 1024;
constexpr double max_photo_pixels = 4096 * 4096;
constexpr double coarsest_art = 1.0 / 8;
constexpr double coarsest_photo = 1.0 / 256;

// An enlargement this slight isn't seen, and doesn't merit four times the pixels.
constexpr double unnoticed_enlargement = 1.06;

int whole_pixels(double length) {
    return std::max(int(length + 1e-6), 1);
}

}  // namespace

Image GpuTexture::pixels() const {
    Raster copy = store_.gpu.make_target(whole_pixels(size_.x), whole_pixels(size_.y));
    Raster& source = raster({});
    if (!copy || !source) return {};
    store_.gpu.copy(copy, source);
    return unmultiplied(store_.gpu.read(copy));
}

double GpuTexture::raster_scale(double wanted, double start, double max_pixels) const {
    const double scale = start * std::exp2(std::ceil(std::log2(wanted / start / unnoticed_enlargement)));
    return std::min(
        {scale, std::sqrt(max_pixels / (size_.x * size_.y)), store_.gpu.max_side() / std::max(size_.x, size_.y)});
}

Raster& Art::raster(const Detail& detail) const {
    const double most_area = std::max(4 * size().x * size().y, max_area_of_small_art);
    const double most_pixels = std::min(most_area * detail.target_scale * detail.target_scale, max_art_pixels);
    // Counting from the target's own scale gives art that is shown unscaled exactly the pixels that it covers.
    const double scale = raster_scale(std::max(detail.scale, coarsest_art), detail.target_scale, most_pixels);
    const int width = whole_pixels(size().x * scale);
    return store_.cache.get(file_, width, detail, [&] {
        auto image = rasterise_svg(svg_, width, whole_pixels(size().y * width / size().x));
        return image ? store_.gpu.upload(premultiplied(std::move(*image))) : Raster{};
    });
}

Photo::Photo(TextureStore& store, Image image)
    : GpuTexture(store, {double(image.width), double(image.height)}),
      image_(std::move(image)),
      name_(std::to_string(++store.photos_loaded)) {}

Raster& Photo::raster(const Detail& detail) const {
    const double scale = raster_scale(std::clamp(detail.scale, coarsest_photo, 1.0), 1, max_photo_pixels);
    const int width = whole_pixels(size().x * scale);
    const int height = whole_pixels(size().y * scale);
    return store_.cache.get(name_, std::max(width, height), detail,
                            [&] { return store_.gpu.upload(shrunk(image_, width, height)); });
}

}  // namespace kestrelan::platform::desktop
