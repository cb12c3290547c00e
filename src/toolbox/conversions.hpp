// Colours from hexadecimal text, and numbers as text for display.
#pragma once

#include <string>
#include <string_view>

#include "platform/image.hpp"

namespace kestrelan::toolbox {

/// From "RRGGBB" or "#RRGGBB" in either case; a digit that is missing or is none counts as F.
Color make_color_hex(std::string_view text);
/// A number is no such text.
constexpr Color make_color_hex(double) {
    return colors::white;
}

/// 1500 with one decimal is "1.5k"; the larger suffixes are m, b, t and q. Blanks in front stand in for the decimals
/// that are left out.
std::string string_abbrev_real(double value, int decimals);
/// Rounded down, as "1,234,567".
std::string string_thousands(double value);
/// With as many zeroes in front as it takes to reach the length.
std::string string_zeroes(double value, std::size_t length);

}  // namespace kestrelan::toolbox
