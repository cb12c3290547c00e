/*
 * Separates two overlapping objects by small steps along the line between their starting
 * positions, or along x if these are equal.
 */
#include "toolbox/shop/pushable.hpp"

#include <cmath>

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

constexpr double least_mass = 1e-9;
constexpr double most_mass = 1e18;
constexpr int most_pushes = 10000;  // Each is about a pixel; shapes that still overlap then are left as they are.

// Keeps the ratio finite and above 0; fmax also turns a NaN mass into the least one.
double usable(double mass) {
    return std::fmin(std::fmax(mass, least_mass), most_mass);
}

}  // namespace

void Pushable::BasicCollision_init(double base_mass) {
    mass = base_mass + world().random().real(0, 1);
}

void Pushable::BasicCollision(Pushable& other) {
    const Vec2 between = other.position() - position();
    const Vec2 way = between == Vec2{} ? Vec2{1, 0} : between / length(between);

    // With an own mass of 1 and another of 2, the ratio is 2 and the norm 2.06: this object moves
    // 0.97 a push, the other 0.24, a quarter as far.
    const double ratio = usable(other.mass) / usable(mass);
    const double norm = std::hypot(ratio, 1 / ratio);
    const Vec2 own_push = way * (-ratio / norm);
    const Vec2 other_push = way / (ratio * norm);

    for (int push = 0; push < most_pushes && meets(other); ++push) {
        move_to(position() + own_push);
        other.move_to(other.position() + other_push);
    }
}

}  // namespace kestrelan::toolbox
