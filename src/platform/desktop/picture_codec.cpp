/*
 * Turns picture files into images and images into PNG files. Decoding reads the header first, so a
 * file of another format, one cut short or one with too large a picture is turned away before
 * SDL_image makes room for its pixels; the orientation from that header is then applied to the
 * result. Encoding runs through libpng in memory, with an alpha channel only if the image needs
 * it.
 */
#include "platform/desktop/picture_codec.hpp"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <climits>

#include "platform/desktop/drawing/pixels.hpp"
#include "platform/desktop/picture_header.hpp"
#include "platform/desktop/sdl.hpp"

namespace kestrelan::platform::desktop {
namespace {

// Room for a 64-megapixel photo or a long panorama.
constexpr std::uint32_t max_side = 20'000;
constexpr std::uint32_t max_pixels = 8192 * 8192;

bool has_sane_size(const PictureHeader& header) {
    const auto [shorter, longer] = std::minmax(header.width, header.height);
    // The longer side is checked before the product, which therefore stays within 32 bits: at most
    // 20,000 * 20,000 = 400,000,000. A picture 20,000 wide may be 3,355 high, but not 3,356.
    return shorter > 0 && longer <= max_side && shorter * longer <= max_pixels;
}

Image turned_upright(Image stored, int orientation) {
    if (orientation < 2 || orientation > 8) return stored;
    const bool mirror_x = orientation == 2 || orientation == 3 || orientation == 7 || orientation == 8;
    const bool mirror_y = orientation == 3 || orientation == 4 || orientation == 6 || orientation == 7;
    const bool transpose = orientation >= 5;

    // Orientation 6 on a 4 by 3 picture transposes and mirrors y: the result is 3 by 4, and its
    // top left pixel comes from the stored (0, 2), the bottom left.
    Image upright = transpose ? Image(stored.height, stored.width) : Image(stored.width, stored.height);
    for (int y = 0; y < stored.height; ++y) {
        for (int x = 0; x < stored.width; ++x) {
            (transpose ? upright.at(y, x) : upright.at(x, y)) =
                stored.at(mirror_x ? stored.width - 1 - x : x, mirror_y ? stored.height - 1 - y : y);
        }
    }
    return upright;
}

std::optional<std::string> write_png(const Image& image, png_uint_32 format, const void* samples) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = format;

    // A worst case for this size and format; the write sets it to the bytes really used, and the
    // file is then cut to that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string file(size, '\0');
    if (!png_image_write_to_memory(&png, file.data(), &size, 0, samples, 0, nullptr)) return {};
    file.resize(size);
    return file;
}

class SdlPictureCodec final : public PictureCodec {
public:
    std::optional<Image> decode(std::string_view file) const override {
        const auto header = read_picture_header(file);
        // SDL takes the length as an int, hence the last check.
        if (!header || !has_sane_size(*header) || file.size() > INT_MAX) return {};
        auto image = image_from(IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), SDL_TRUE));
        if (!image) return {};
        return turned_upright(std::move(*image), header->orientation);
    }

    std::optional<std::string> encode_png(const Image& image) const override {
        if (image.pixels.empty()) return {};
        if (!is_opaque(image)) return write_png(image, PNG_FORMAT_RGBA, image.pixels.data());
        // libpng reads three bytes a pixel here, so the colors are first copied together without
        // their alpha.
        std::vector<Color> colors(image.pixels.size());
        std::ranges::transform(image.pixels, colors.begin(), &Pixel::color);
        return write_png(image, PNG_FORMAT_RGB, colors.data());
    }
};

}  // namespace

std::unique_ptr<PictureCodec> make_picture_codec() {
    return std::make_unique<SdlPictureCodec>();
}

}  // namespace kestrelan::platform::desktop
