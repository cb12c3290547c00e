/*
 * Draws a ring-shaped bar as one textured strip, draws text over shifted copies of itself, and
 * samples a cubic Bézier curve. Each function works from its arguments alone and keeps nothing
 * between calls.
 */
#include "toolbox/drawing/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace kestrelan::toolbox {
namespace {

constexpr double degrees_per_vertex = 1.8;

// Turns the four points into the coefficients of a polynomial in t: t = 0 gives the first point, t
// = 1 the last.
Vec2 point_on_curve(const std::array<Vec2, 4>& p, double t) {
    const Vec2 c = (p[1] - p[0]) * 3;
    const Vec2 b = (p[2] - p[1]) * 3 - c;
    const Vec2 a = p[3] - p[0] - c - b;
    return ((a * t + b) * t + c) * t + p[0];
}

}  // namespace

void draw_healthbar_circular(runtime::Canvas& canvas, Vec2 centre, double radius, double start_angle, double value,
                             const runtime::Sprite& sprite) {
    // Written as a negation so that NaN is turned away too.
    if (!(value > 0)) return;
    value = std::min(value, 100.0);

    std::vector<Vertex> strip;
    const auto add = [&](bool outer, double degrees) {
        const double side = outer ? 1 : 0;
        // The sprite's height is the ring's thickness: with a radius of 50 and a height of 20, the
        // vertices lie at 40 and 60.
        const double reach = radius + (side - 0.5) * sprite.size.y;
        strip.push_back({centre + turned({reach, 0}, start_angle + std::min(degrees, 360.0)), {side, side}});
    };
    const auto add_edge = [&](double degrees) {
        add(false, degrees);
        add(true, degrees);
    };

    // A value of 50 gives 101 vertices up to 181.8 degrees and a closing edge near 182.2. At 100
    // the 201 vertices would pass 360, where `add` stops them.
    const int zigzags = int(std::ceil(2 * value + 1));
    add_edge(0);
    // The first edge ends on the outer side, so odd vertices go inside to keep the strip
    // alternating.
    for (int i = 1; i <= zigzags; ++i) add(i % 2 == 0, i * degrees_per_vertex);
    add_edge(zigzags * degrees_per_vertex + 0.9 * value / zigzags);
    canvas.draw_strip(sprite, strip);
}

void draw_text_outline_ext(runtime::Canvas& canvas, Vec2 at, std::string_view text, const TextOutline& outline,
                           double scale, runtime::TextStyle style) {
    // Replaces the caller's line height and wrap width, in a copy of the style.
    style.line_height = 10;
    style.wrap_width = 1000;
    runtime::TextStyle outline_style = style;
    outline_style.color = outline.color;

    for (int copy = 0; copy < outline.copies; ++copy) {
        // Four copies lie at 45, 135, 225 and 315 degrees. With no copies the loop is skipped, so
        // nothing is divided by 0.
        const Vec2 shift = turned({outline.distance, 0}, 45 + 360.0 * copy / outline.copies);
        canvas.draw_text(text, {at + shift, {scale, scale}}, outline_style);
    }
    canvas.draw_text(text, {at, {scale, scale}}, style);
}

std::vector<Vec2> bezier_array(const std::array<Vec2, 4>& points, int steps, runtime::Canvas* lines,
                               const Paint& paint) {
    // A negative number of steps counts as none and gives an empty list.
    std::vector<Vec2> starts(std::size_t(std::max(steps, 0)));
    Vec2 previous = points[0];
    for (int k = 1; k < steps; ++k) {
        const Vec2 point = point_on_curve(points, double(k) / steps);
        if (lines) lines->draw_line(previous, point, paint);
        // Stores where the line begins, not where it ends: with 4 steps, place 2 holds the point
        // at t = 0.25.
        starts[std::size_t(k)] = previous;
        previous = point;
    }
    return starts;
}

}  // namespace kestrelan::toolbox
