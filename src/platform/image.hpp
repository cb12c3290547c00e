// Colours, pictures in memory, and the picture file formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan {

struct Color {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    /// From 0xRRGGBB.
    static constexpr Color rgb(std::uint32_t value) {
        return {std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
    }

    friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color white = Color::rgb(0xffffff);
inline constexpr Color black = Color::rgb(0x000000);
inline constexpr Color grey = Color::rgb(0x808080);
inline constexpr Color red = Color::rgb(0xff0000);
inline constexpr Color yellow = Color::rgb(0xffff00);
}  // namespace colors

/// Four bytes, red first; the colour is not multiplied by the alpha.
struct Pixel {
    Color color = colors::black;
    std::uint8_t alpha = 0;

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // Row by row from the top left.

    Image() = default;
    Image(int width, int height, Pixel fill = {})
        : width(width), height(height), pixels(std::size_t(width) * std::size_t(height), fill) {}

    Pixel& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    Pixel at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    friend bool operator==(const Image&, const Image&) = default;
};

namespace platform {

class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    /// Reads PNG, JPG or GIF. Empty for a damaged picture, and for an absurdly large one before any pixel is allocated.
    virtual std::optional<Image> decode(std::string_view file) const = 0;
    /// Empty for a picture without pixels.
    virtual std::optional<std::string> encode_png(const Image& image) const = 0;
};

}  // namespace platform
}  // namespace kestrelan
