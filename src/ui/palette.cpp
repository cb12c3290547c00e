/*
 * Computes contrast from linearised colour channels and uses it to choose black or white against a
 * given colour.
 */
#include "ui/palette.hpp"

#include <algorithm>
#include <cmath>

namespace kestrelan::ui::palette {
namespace {

double linear(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

double luminance(Color color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrast(Color one, Color other) {
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The contrasts with black and with white multiply to 21, so the larger is at least the square
// root of 21, about 4.58. A tie gives black.
Color contrasting(Color color) {
    return contrast(color, colors::black) >= contrast(color, colors::white) ? colors::black : colors::white;
}

}  // namespace kestrelan::ui::palette
