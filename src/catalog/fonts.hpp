// The fonts, which the build takes from Debian's font packages.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrelan {

enum class FontId {
    text,  // The first font: captions, fields, bubbles.
    heading,
    small,  // Network read-outs and the debug overlay.
};

struct FontInfo {
    std::string_view file;
    int size = 0;
};

inline constexpr FontInfo font_infos[] = {
    {"fonts/text.ttf", 28},
    {"fonts/heading.ttf", 48},
    {"fonts/text.ttf", 15},
};

constexpr const FontInfo& info_of(FontId font) {
    return font_infos[std::size_t(font)];
}

}  // namespace kestrelan
