/*
 * Reads colours from hexadecimal digits and formats numbers as abbreviated, grouped or zero-filled
 * text. The number functions build on `runtime::number_text`, whose result serves as the text
 * itself or as the width to fill.
 */
#include "toolbox/conversions.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "runtime/text.hpp"

namespace kestrelan::toolbox {
namespace {

struct Magnitude {
    double size;
    std::string_view suffix;
};

// Must run from large to small, as the search takes the first size that the value reaches. Values
// below 1000, negative ones included, get no suffix.
constexpr Magnitude magnitudes[] = {{1e15, "q"}, {1e12, "t"}, {1e9, "b"}, {1e6, "m"}, {1e3, "k"}};

Magnitude magnitude_of(double value) {
    for (const Magnitude& magnitude : magnitudes) {
        if (value >= magnitude.size) return magnitude;
    }
    return {1, ""};
}

}  // namespace

Color make_color_hex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    std::uint32_t value = 0;
    for (std::size_t place = 0; place < 6; ++place) {
        // `from_chars` leaves the digit alone when it cannot read one, so 15 stays: "12" becomes
        // 12FFFF.
        std::uint32_t digit = 15;
        if (place < text.size()) std::from_chars(&text[place], &text[place] + 1, digit, 16);
        value = value * 16 + digit;
    }
    return Color::rgb(value);
}

std::string string_abbrev_real(double value, int decimals) {
    const Magnitude magnitude = magnitude_of(value);
    const double shortened = std::floor(value) / magnitude.size;
    // The width is that of the unrounded number: 1234 is shortened to 1.234, five characters, so
    // one decimal gives "  1.2k".
    return fmt::format("{:{}.{}f}{}", shortened, runtime::number_text(shortened).size(), std::max(decimals, 0),
                       magnitude.suffix);
}

std::string string_thousands(double value) {
    std::string text = runtime::number_text(std::floor(value));
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    // Works from the right, so places further left stay valid after an insertion. The sign is not
    // counted as a digit, which keeps "-123" free of a comma.
    for (std::size_t ungrouped = text.size(); ungrouped > sign + 3;) {
        ungrouped -= 3;
        text.insert(ungrouped, 1, ',');
    }
    return text;
}

std::string string_zeroes(double value, std::size_t length) {
    std::string text = runtime::number_text(value);
    if (text.size() < length) text.insert(0, length - text.size(), '0');
    return text;
}

}  // namespace kestrelan::toolbox
