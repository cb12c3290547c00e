/*
 * Moves a value by a fraction of its remaining gap, so it slows down as it nears the target, and
 * snaps it there once less than 1 is left. Without the snap it would only creep closer.
 */
#include "toolbox/slow_moves.hpp"

#include <algorithm>
#include <cmath>

namespace kestrelan::toolbox {
namespace {

// A step covers this fraction of what is left.
constexpr double vertical_divisor = 20;
constexpr double horizontal_divisor = 40;
constexpr double turning_divisor = 40;

/// Puts a value that is less than 1 away on its target.
bool snap(double& value, double target) {
    if (std::abs(value - target) >= 1) return false;
    value = target;
    return true;
}

bool approach(double& value, double target, double divisor, double most) {
    if (snap(value, target)) return true;
    const double gap = target - value;
    // A gap of 100 with a divisor of 20 asks for 5, which a `most` of 1 cuts to 1; a gap of 10
    // gives 0.5.
    value += std::copysign(std::min(std::abs(gap) / divisor, most), gap);
    return false;
}

}  // namespace

bool move_slow(runtime::Object& object, Vec2 to) {
    return move_slow_ext(object, {std::floor(to.x), std::floor(to.y)}, 1);
}

bool move_slow_ext(runtime::Object& object, Vec2 to, double most) {
    // The && holds x back until y has arrived; the step that snaps y also starts x.
    return approach(object.y, to.y, vertical_divisor, most) && approach(object.x, to.x, horizontal_divisor, most);
}

bool rotate_slow(runtime::Object& object, double angle) {
    const double target = std::floor(angle) - (object.image_xscale > 0 ? 0 : 180);
    double& current = object.image_angle;
    if (snap(current, target)) return true;

    const auto nearer = [target](double a, double b) { return std::abs(a - target) < std::abs(b - target); };
    // From 350 to a target of 10, the candidates are -10, 710 and 350; -10 is nearest, and the
    // step then adds 20 / 40 to give -9.5.
    current = std::min({current - 360, current + 360, current}, nearer);
    current += (target - current) / turning_divisor;
    return false;
}

}  // namespace kestrelan::toolbox
