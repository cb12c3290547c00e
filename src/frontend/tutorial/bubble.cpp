/*
 * Draws a bubble at the scale of the view: padding and text are multiplied by view height over
 * room height, lay_out places the box above or below the control, and the shapes are painted from
 * back to front.
 */
#include "frontend/tutorial/bubble.hpp"

#include <algorithm>

#include "runtime/world.hpp"

namespace kestrelan::frontend {
namespace {

struct Layout {
    Rect box;
    Vec2 apex;              // Of the pointer.
    double pointer_base{};  // Its y, which lies within the frame.
};

Layout lay_out(const Bubble& bubble, double text_height, double padding) {
    const runtime::Object& control = *bubble.control;
    const Rect limits = bubble.popup_use_view ? control.world().view() : Rect::at({}, control.world().room_size());

    // Leaves two paddings between the box and control.y: with y 200, padding 10 and text 40 high,
    // the box runs from 120 to 180.
    Rect box{control.x, control.y - 4 * padding - text_height, bubble.popup_width + 2 * padding,
             text_height + 2 * padding};
    // A right edge at 630, with the limit at 640 and padding 10, moves the box left by 10.
    box.x -= std::max(0.0, box.right() + 2 * padding - limits.right());

    const double origin = control.sprite.origin.y;
    if (box.y >= limits.y && !bubble.popup_draw_below) return {box, {control.x, control.y - origin}, box.bottom() - 1};

    box.y = control.y + control.size().y + 2 * padding;
    return {box, {control.x, control.y + origin}, box.y - padding + 1};
}

}  // namespace

bool draw_messagebox(runtime::Canvas& canvas, const Bubble& bubble) {
    if (!bubble.control || bubble.popup_text.empty()) return true;

    runtime::World& world = bubble.control->world();
    const double scale = world.view().height / world.room_size().y;
    const double padding = std::clamp(bubble.popup_padding * scale, 3.0, 1000.0);
    // Wrapping happens before scaling, so the width is divided by the scale: 400 at scale 0.5
    // wraps at 800 and is drawn 400 wide.
    const runtime::TextStyle style{.font = bubble.popup_font,
                                   .color = bubble.popup_font_color,
                                   .halign = Align::centre,
                                   .wrap_width = bubble.popup_width / scale};
    const auto [box, apex, base] = lay_out(bubble, canvas.measure(bubble.popup_text, style).y * scale, padding);

    const Paint ink{.color = bubble.popup_font_color};
    // Pointer and frame come first; the box then covers the middle and leaves a border one padding
    // wide.
    canvas.fill_triangle(apex, {apex.x - padding, base}, {apex.x + padding, base}, ink);
    canvas.fill_rounded_rect(box.inset({-padding, -padding}), padding, ink);
    canvas.fill_rect(box, {.color = bubble.popup_bak_color});
    canvas.draw_text(bubble.popup_text, {{box.centre().x, box.y + padding}, {scale, scale}}, style);
    return false;
}

}  // namespace kestrelan::frontend
