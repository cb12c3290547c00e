// Drawing a ring gauge, outlined text and Bezier curves.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "runtime/canvas.hpp"

namespace kestrelan::toolbox {

/// An arc counterclockwise from the start angle, which is a full ring at a value of 100. It is as thick as the sprite
/// is high, and shows the sprite's diagonal from its inner edge to its outer one.
void draw_healthbar_circular(runtime::Canvas& canvas, Vec2 centre, double radius, double start_angle, double value,
                             const runtime::Sprite& sprite);

struct TextOutline {
    double distance = 1;
    Color color = colors::black;
    int copies = 4;  // Spread evenly around the text.
};

/// The style gives the text's font, alignment, colour and alpha.
void draw_text_outline_ext(runtime::Canvas& canvas, Vec2 at, std::string_view text, const TextOutline& outline,
                           double scale, runtime::TextStyle style);

/// Samples the cubic curve `steps` times, short of its end, and joins the samples with lines when given a canvas.
/// Entry k of the answer is where line k starts; there is no line 0.
std::vector<Vec2> bezier_array(const std::array<Vec2, 4>& points, int steps, runtime::Canvas* lines = nullptr,
                               const Paint& paint = {});

}  // namespace kestrelan::toolbox
