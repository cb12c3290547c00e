// The canvas's plain shapes, each one triangle strip.
#include <algorithm>
#include <vector>

#include "runtime/canvas.hpp"

namespace kestrelan::runtime {

void Canvas::fill_rect(const Rect& box, const Paint& paint) {
    // In the order left, right, left, right, going down, so that the strip's two triangles share a
    // diagonal and fill the box.
    const Vertex corners[] = {
        {box.corner()}, {{box.right(), box.y}}, {{box.x, box.bottom()}}, {box.corner() + box.size()}};
    draw_strip({}, corners, paint);
}

void Canvas::fill_rounded_rect(const Rect& box, double radius, const Paint& paint) {
    constexpr int segments = 8;  // Per corner.
    // A larger radius would make the corner centres cross: in a box of 40 by 10, a radius of 8
    // becomes 5.
    radius = std::min({radius, box.width / 2, box.height / 2});
    const Rect centres = box.inset({radius, radius});

    // Rungs from the left edge to the right one, going down.
    std::vector<Vertex> rungs;
    // Adds nine rungs for a left and right pair of corners, mirroring one spoke for both sides.
    const auto add_corners = [&](double centre_y, double first_angle) {
        for (int i = 0; i <= segments; ++i) {
            const Vec2 spoke = turned({radius, 0}, first_angle - 90.0 * i / segments);
            rungs.push_back({{centres.x - spoke.x, centre_y + spoke.y}});
            rungs.push_back({{centres.right() + spoke.x, centre_y + spoke.y}});
        }
    };
    add_corners(centres.y, 90);
    // The strip runs on from the last upper rung to the first lower one, which fills the straight
    // part between the corners.
    add_corners(centres.bottom(), 0);
    draw_strip({}, rungs, paint);
}

void Canvas::fill_triangle(Vec2 a, Vec2 b, Vec2 c, const Paint& paint) {
    const Vertex corners[] = {{a}, {b}, {c}};
    draw_strip({}, corners, paint);
}

void Canvas::draw_line(Vec2 from, Vec2 to, const Paint& paint, double width) {
    // Equal points have no direction, and the division below would be by zero.
    if (from == to) return;
    const Vec2 along = (to - from) / length(to - from);
    // At right angles to the line and half its width long, so a width of 4 reaches 2 to either
    // side.
    const Vec2 side = Vec2{along.y, -along.x} * (width / 2);
    const Vertex corners[] = {{from + side}, {from - side}, {to + side}, {to - side}};
    draw_strip({}, corners, paint);
}

}  // namespace kestrelan::runtime
