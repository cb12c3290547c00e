/*
 * Settles both ends of a move first, then bends the time between them. The curves are written as
 * slow starts, and the others are made from these by mirroring one or by joining it to its mirror
 * image.
 */
#include "runtime/easing.hpp"

#include <cmath>
#include <numbers>

namespace kestrelan::runtime {
namespace {

constexpr double overshoot = 1.70158;  // Takes a "back" curve a tenth past its end.

// Below 0 while t < by / (by + 1), and 1 at t = 1 whatever `by` is.
double back(double t, double by) {
    return t * t * ((by + 1) * t - by);
}

/// `curve` up to half way, then its mirror image.
template <class Curve>
double in_out(double t, Curve curve) {
    // With u^4, t = 0.25 gives 0.0625 / 2 = 0.03125, and t = 0.75 gives 1 - 0.03125 = 0.96875.
    return t < 0.5 ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
}

double sine(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}

}  // namespace

double eased(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::linear: return t;
        case Ease::in_sine: return sine(t);
        case Ease::in_out_sine: return in_out(t, sine);
        case Ease::in_cubic: return std::pow(t, 3);
        case Ease::in_out_quart: return in_out(t, [](double u) { return std::pow(u, 4); });
        case Ease::in_quint: return std::pow(t, 5);
        case Ease::in_back: return back(t, overshoot);
        case Ease::out_back: return 1 - back(1 - t, overshoot);
        // `in_out` halves the dip too, so the larger number deepens it to about 0.2, which leaves
        // 0.1.
        case Ease::in_out_back: return in_out(t, [](double u) { return back(u, overshoot * 1.525); });
    }
    return t;
}

}  // namespace kestrelan::runtime
