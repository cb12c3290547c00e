/*
 * Compares a recorded caption with another frame pixel by pixel, forgiving slight shifts of colour
 * and a few stray pixels.
 */
#include "windowed/seat.hpp"

#include <algorithm>
#include <cstdlib>

namespace kestrelan::windowed {
namespace {

bool unlike(Color a, Color b) {
    constexpr int tolerance = 64;
    return std::max({std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)}) > tolerance;
}

}  // namespace

bool Sight::appears_in(const Image& other) const {
    int unlike_pixels = 0;
    for (int y = std::max(0, int(box.y)); y < std::min(frame.height, int(box.bottom())); ++y) {
        for (int x = std::max(0, int(box.x)); x < std::min(frame.width, int(box.right())); ++x) {
            unlike_pixels += unlike(frame.at(x, y).color, other.at(x, y).color);
        }
    }
    // A box of 100 by 40 has 4000 pixels: 19 unlike ones still pass, 20 do not.
    return unlike_pixels < box.width * box.height / 200;
}

}  // namespace kestrelan::windowed
