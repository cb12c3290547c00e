// Points, rectangles and transforms on a plane whose y grows downward; angles are degrees, counterclockwise.
#pragma once

#include <cmath>
#include <numbers>

namespace kestrelan {

struct Vec2 {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
    friend constexpr Vec2 operator/(Vec2 a, double k) { return {a.x / k, a.y / k}; }
    /// Axis by axis, as a scale applies.
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }
};

inline double length(Vec2 v) {
    return std::hypot(v.x, v.y);
}

inline Vec2 turned(Vec2 v, double degrees) {
    if (degrees == 0) return v;
    const double radians = degrees * std::numbers::pi / 180;
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    return {v.x * cos + v.y * sin, -v.x * sin + v.y * cos};
}

/// Holds its left and top edges but not its right and bottom ones, so rectangles that only touch don't overlap.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rect at(Vec2 corner, Vec2 size) { return {corner.x, corner.y, size.x, size.y}; }
    static constexpr Rect around(Vec2 centre, Vec2 size) { return at(centre - size / 2, size); }

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Vec2 corner() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 centre() const { return corner() + size() / 2; }
    constexpr Rect moved(Vec2 by) const { return at(corner() + by, size()); }
    constexpr Rect inset(Vec2 margin) const { return at(corner() + margin, size() - margin * 2); }

    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    constexpr bool overlaps(const Rect& r) const {
        return x < r.right() && r.x < right() && y < r.bottom() && r.y < bottom();
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

/// An affine map, given by where it takes the two unit vectors and the origin.
struct Transform {
    Vec2 x_axis{1, 0};
    Vec2 y_axis{0, 1};
    Vec2 origin{};

    static constexpr Transform translation(Vec2 by) { return {{1, 0}, {0, 1}, by}; }
    static constexpr Transform scaling(Vec2 by) { return {{by.x, 0}, {0, by.y}, {}}; }
    static Transform rotation(double degrees) { return {turned({1, 0}, degrees), turned({0, 1}, degrees), {}}; }

    constexpr Vec2 operator()(Vec2 p) const { return origin + x_axis * p.x + y_axis * p.y; }

    /// This transform first, `next` after it.
    constexpr Transform then(const Transform& next) const {
        return {next.x_axis * x_axis.x + next.y_axis * x_axis.y, next.x_axis * y_axis.x + next.y_axis * y_axis.y,
                next(origin)};
    }

    /// The point that is taken to `p`; not finite when the transform flattens the plane.
    Vec2 undo(Vec2 p) const {
        const Vec2 d = p - origin;
        const double area = x_axis.x * y_axis.y - x_axis.y * y_axis.x;
        if (area == 0) return {NAN, NAN};
        return {(d.x * y_axis.y - d.y * y_axis.x) / area, (d.y * x_axis.x - d.x * x_axis.y) / area};
    }

    /// The smallest upright rectangle around the image of `r`.
    Rect bounds(const Rect& r) const {
        const Vec2 across = x_axis * r.width;
        const Vec2 down = y_axis * r.height;
        return Rect::around((*this)(r.centre()),
                            {std::abs(across.x) + std::abs(down.x), std::abs(across.y) + std::abs(down.y)});
    }
};

}  // namespace kestrelan
