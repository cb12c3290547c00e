/*
 * Converts images between plain and premultiplied colour, shrinks them and draws SVGs at a given
 * width. Shrinking multiplies and averages in one step, so its input is plain and its output
 * premultiplied. Conversion back from 8 bits loses a little, most of all at low alpha.
 */
#include "platform/desktop/drawing/pixels.hpp"

#include <SDL_image.h>

#include <algorithm>

#include "platform/desktop/sdl.hpp"

namespace kestrelan::platform::desktop {
namespace {

Color scaled(Color color, unsigned times, unsigned over) {
    // Adding half the divisor rounds to the nearest. Red 200 at alpha 128 becomes 100, and returns
    // as 199. The cap is for colours above their alpha, which would come back as more than 255.
    // The divisor must not be zero.
    const auto scale = [=](unsigned value) { return std::uint8_t(std::min((value * times + over / 2) / over, 255u)); };
    return {scale(color.red), scale(color.green), scale(color.blue)};
}

// Weighs each colour by its alpha, so transparent pixels lend no colour. Alpha is summed times 255
// to share the colours' scale. One opaque red pixel among four, the rest transparent, gives red 64
// and alpha 64. The box must hold at least one pixel.
Pixel premultiplied_mean(const Image& image, int left, int top, int right, int bottom) {
    std::uint64_t red = 0, green = 0, blue = 0, alpha = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const Pixel pixel = image.at(x, y);
            red += pixel.color.red * pixel.alpha;
            green += pixel.color.green * pixel.alpha;
            blue += pixel.color.blue * pixel.alpha;
            alpha += 255 * pixel.alpha;
        }
    }
    const double weight = 1 / (255.0 * (right - left) * (bottom - top));
    const auto mean = [weight](std::uint64_t sum) { return std::uint8_t(double(sum) * weight + 0.5); };
    return {{mean(red), mean(green), mean(blue)}, mean(alpha)};
}

Image cropped(const Image& image, int width, int height) {
    Image part(width, height);
    for (int y = 0; y < height; ++y) std::copy_n(image.pixels.begin() + y * image.width, width, &part.at(0, y));
    return part;
}

}  // namespace

bool is_opaque(const Image& image) {
    return std::ranges::all_of(image.pixels, [](Pixel pixel) { return pixel.alpha == 255; });
}

Premultiplied premultiplied(Image image) {
    for (Pixel& pixel : image.pixels) {
        if (pixel.alpha != 255) pixel.color = scaled(pixel.color, pixel.alpha, 255);
    }
    return {std::move(image)};
}

Image unmultiplied(Premultiplied pixels) {
    for (Pixel& pixel : pixels.image.pixels) {
        // At alpha 0 the colour is lost and there is nothing to divide by, so it becomes black.
        if (pixel.alpha != 255) pixel.color = pixel.alpha == 0 ? colors::black : scaled(pixel.color, 255, pixel.alpha);
    }
    return std::move(pixels.image);
}

Premultiplied shrunk(const Image& image, int width, int height) {
    if (width == image.width && height == image.height) return premultiplied(image);
    Image small(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each box ends where the next begins, so every pixel counts once: 5 columns shrunk to
            // 2 are split into 0 to 1 and 2 to 4. Enlarging would make empty boxes.
            small.at(x, y) = premultiplied_mean(image, x * image.width / width, y * image.height / height,
                                                (x + 1) * image.width / width, (y + 1) * image.height / height);
        }
    }
    return {std::move(small)};
}

std::optional<Image> rasterise_svg(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!source) return {};
    // Height 0 lets the loader derive the height from the SVG's proportions.
    auto image = image_from(IMG_LoadSizedSVG_RW(source, width, 0));
    SDL_RWclose(source);
    if (!image || (image->width == width && image->height == height)) return image;
    // The rasteriser rounds sizes up, and the partly covered row that this adds would show as a seam between tiles.
    return cropped(*image, std::min(width, image->width), std::clamp(height, image->height - 1, image->height));
}

}  // namespace kestrelan::platform::desktop
