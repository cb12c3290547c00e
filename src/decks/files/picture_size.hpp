// How large a card's picture can be: the photo screen loads no larger picture, and a joiner downloads any of that size.
#pragma once

#include <cstdint>

namespace kestrelan::decks {

/// In pixels. A card shows its picture at most at its own size, 330x448, so this is for the photo screen: under the
/// frame a photo stays sharp while it is zoomed in up to about four times. Anything larger is shrunk as it loads.
inline constexpr int largest_picture_side = 1600;

/// The most bytes that a PNG of so many pixels can take, however badly they compress: four bytes a pixel and one a row
/// before compression, zlib's bound for what deflate makes of that, and the 12 bytes that frame every 8 KiB of it as a
/// chunk, beside the header and the end.
constexpr std::uint64_t largest_png_size(std::uint64_t width, std::uint64_t height) {
    const std::uint64_t raw = (4 * width + 1) * height;
    const std::uint64_t deflated = raw + (raw + 7) / 8 + (raw + 63) / 64 + 11;
    return deflated + 12 * (deflated / 8192 + 1) + 1024;
}

/// A joiner refuses a larger picture. At the protocol's pace this much takes eight minutes.
inline constexpr std::uint64_t max_download_size = 16 << 20;

// So every picture that the photo screen saves can reach a joiner.
static_assert(largest_png_size(largest_picture_side, largest_picture_side) <= max_download_size);

}  // namespace kestrelan::decks
