/*
 * Finds the size and orientation of a PNG, JPG or GIF file by walking its structure, without
 * decoding a pixel. The first bytes choose the reader, and with it the byte order. Each reader
 * steps from one length to the next through Fields, where reading beyond the end gives zero; the
 * walks rely on that to stop at a cut file. A header comes back only once the reader has met the
 * mark that ends the image data it looks for.
 */
#include "platform/desktop/picture_header.hpp"

#include <algorithm>
#include <bit>

namespace kestrelan::platform::desktop {
namespace {

using namespace std::string_view_literals;

/// Numbers at given places of a file; what lies beyond its end reads as zero.
struct Fields {
    std::string_view bytes;
    std::endian order = std::endian::big;

    bool has(std::size_t at) const { return at < bytes.size(); }
    std::uint32_t u8(std::size_t at) const { return has(at) ? std::uint8_t(bytes[at]) : 0; }
    std::uint32_t u16(std::size_t at) const { return join(u8(at), u8(at + 1), 8); }
    std::uint32_t u32(std::size_t at) const { return join(u16(at), u16(at + 2), 16); }
    std::string_view slice(std::size_t at, std::size_t count) const {
        // substr throws if its start lies past the end, so the start is held back to the size; a
        // count that is too large is simply clipped.
        return bytes.substr(std::min(at, bytes.size()), count);
    }

    // The bytes 01 02 give 0x0102 in big order and 0x0201 in little. u32 joins two such halves by
    // the same rule, so 01 02 03 04 in little order gives 0x04030201.
    std::uint32_t join(std::uint32_t first, std::uint32_t second, int bits) const {
        return order == std::endian::big ? first << bits | second : second << bits | first;
    }
};

/// Whole when every chunk, up to the last, lies within the file: the decoder would read on past the end of a chunk that
/// says it is longer, summing bytes that aren't there, for minutes.
std::optional<PictureHeader> read_png(const Fields& file) {
    constexpr std::size_t signature = 8;
    constexpr std::size_t framing = 12;  // A chunk's length, its type and its check sum.
    if (file.slice(12, 4) != "IHDR") return {};
    // `at` never passes the end, or the unsigned subtraction would wrap: it starts behind a
    // signature already matched, and each length is checked against what is left before it is
    // added.
    for (std::size_t at = signature; file.bytes.size() - at >= framing;) {
        const std::size_t length = file.u32(at);
        if (length > file.bytes.size() - at - framing) return {};
        if (file.slice(at + 4, 4) == "IEND") return PictureHeader{file.u32(16), file.u32(20)};
        at += framing + length;
    }
    return {};
}

int read_orientation(std::string_view exif) {
    constexpr std::uint32_t orientation_tag = 0x112;
    constexpr std::size_t entry_size = 12;

    const Fields tiff{exif, exif.starts_with("II") ? std::endian::little : std::endian::big};
    // Offsets count from the start of the TIFF data, not of the file. With the directory at 8, its
    // entry count is at 8, the first entry at 10 and that entry's value at 18.
    const std::size_t directory = tiff.u32(4);
    for (std::size_t i = 0; i < tiff.u16(directory); ++i) {
        const std::size_t entry = directory + 2 + i * entry_size;
        if (tiff.u16(entry) == orientation_tag) return int(tiff.u16(entry + 8));
    }
    // No orientation entry means upright. A value found is passed on unchecked; turned_upright
    // leaves the picture alone unless it is 2 to 8.
    return 1;
}

bool starts_jpg_frame(std::uint32_t marker) {
    // Frame markers run from 0xc0 to 0xcf, but 0xc4, 0xc8 and 0xcc in that range don't start a
    // frame.
    return (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<PictureHeader> read_jpg(const Fields& file) {
    constexpr std::uint32_t padding = 0xff;
    constexpr std::uint32_t start_of_scan = 0xda;
    constexpr auto end_of_image = "\xff\xd9"sv;
    constexpr auto exif_label = "Exif\0\0"sv;

    PictureHeader header;
    for (std::size_t at = 2; file.u8(at) == padding;) {
        const std::uint32_t marker = file.u8(at + 1);
        if (marker == padding) {
            ++at;
            continue;
        }
        if (marker == start_of_scan) {
            // The search starts at the scan because a thumbnail inside an earlier segment can have
            // an end marker of its own.
            if (file.bytes.find(end_of_image, at) == std::string_view::npos) return {};
            return header;
        }
        // The length counts its own two bytes but not the marker's, hence length - 2 for the
        // content and 2 + length for the step.
        const std::size_t length = file.u16(at + 2);
        const Fields segment{file.slice(at + 4, length - 2)};
        if (starts_jpg_frame(marker)) {
            // With several frames the largest sides count, so that the caller's size limit covers
            // them all.
            header.height = std::max(header.height, segment.u16(1));
            header.width = std::max(header.width, segment.u16(3));
        } else if (segment.bytes.starts_with(exif_label)) {
            header.orientation = read_orientation(segment.bytes.substr(exif_label.size()));
        }
        at += 2 + length;
    }
    return {};
}

std::size_t gif_palette_size(std::uint32_t flags) {
    // Three bytes a color: flags of 0x87 give 3 << 8 = 768 bytes for 256 colors, and without the
    // top bit there is no palette.
    return flags & 0x80 ? 3u << ((flags & 7) + 1) : 0;
}

// Data comes in blocks, each behind its length, up to a length of zero. The end of the file also
// reads as zero, so a caller who must know has to check that the byte before the returned place
// exists.
std::size_t skip_gif_blocks(const Fields& file, std::size_t at) {
    while (const std::size_t length = file.u8(at)) at += 1 + length;
    return at + 1;
}

/// The size that counts is that of the first image, whatever the file claims for its canvas.
std::optional<PictureHeader> read_gif(const Fields& file) {
    constexpr std::uint32_t extension = '!';
    constexpr std::uint32_t image = ',';

    std::size_t at = 13 + gif_palette_size(file.u8(10));
    while (file.u8(at) == extension) at = skip_gif_blocks(file, at + 2);
    // The image's descriptor takes 10 bytes, with its flags in the last; the palette and one byte
    // of code size come before the data blocks.
    const std::size_t pixels = at + 11 + gif_palette_size(file.u8(at + 9));
    if (file.u8(at) != image || !file.has(skip_gif_blocks(file, pixels) - 1)) return {};
    return PictureHeader{file.u16(at + 5), file.u16(at + 7)};
}

}  // namespace

std::optional<PictureHeader> read_picture_header(std::string_view file) {
    if (file.starts_with("\x89PNG\r\n\x1a\n")) return read_png({file});
    if (file.starts_with("\xff\xd8")) return read_jpg({file});
    if (file.starts_with("GIF8")) return read_gif({file, std::endian::little});
    return {};
}

}  // namespace kestrelan::platform::desktop
