#include "ui/widgets/caption.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace kestrelan::ui {
namespace {

std::string padded(std::string_view text) {
    std::string result(text.size() + 2, ' ');
    text.copy(result.data() + 1, text.size());
    return result;
}

Vec2 fitting_scale(Vec2 room, Vec2 text, const CaptionStyle& style) {
    Vec2 ratio = room / Vec2{text.x == 0 ? 1 : text.x, text.y == 0 ? 1 : text.y};
    if (!style.Text_allow_different_xyscale) ratio.x = ratio.y = std::min(ratio.x, ratio.y);
    if (const auto most = style.Text_Max_Scale) ratio = {std::min(ratio.x, *most), std::min(ratio.y, *most)};
    if (ratio.x == 0) ratio.x = 0.01;
    return ratio;
}

}  // namespace

CaptionBox CaptionBox::of(const runtime::Object& object) {
    const Vec2 corner = object.position() - turned(object.sprite.origin * object.scale(), object.image_angle);
    return {corner, object.size(), object.image_angle, object.image_alpha};
}

CaptionBox CaptionBox::inset(double top, double bottom, double sides) const {
    // A box that is higher than wide keeps most of its width all the same.
    const double side = std::copysign(sides * std::min(std::abs(size.x), std::abs(size.y)), size.x);
    return {corner + turned({side, top * size.y}, angle), size - Vec2{2 * side, (top + bottom) * size.y}, angle, alpha};
}

void Text_Fit_Box_Common(runtime::Canvas& canvas, const CaptionBox& box, std::string_view Text_To_Draw,
                         const CaptionStyle& style) {
    if (Text_To_Draw.empty() || box.alpha <= 0) return;

    // A window that shrinks past nothing is mirrored for a moment, and its captions with it.
    const Vec2 mirror{std::copysign(1.0, box.size.x), std::copysign(1.0, box.size.y)};
    const Vec2 room = box.size * mirror;

    runtime::TextStyle text_style{.font = style.Text_Font,
                                  .color = style.Text_Color,
                                  .alpha = box.alpha,
                                  .halign = style.Text_halign,
                                  .valign = style.Text_valign};
    if (style.Text_Auto_Wrap) text_style.wrap_width = room.x;
    const std::string text = padded(Text_To_Draw);
    const Vec2 ratio = fitting_scale(room, canvas.measure(text, text_style), style);

    // The widest line may fill the box exactly; rounding must not break it anew.
    constexpr double slack = 1e-6;
    if (style.Text_Auto_Wrap) text_style.wrap_width = room.x / ratio.x + slack;
    const Vec2 anchor = box.size * Vec2{share_before(style.Text_halign), share_before(style.Text_valign)};
    canvas.draw_text(text, {box.corner + turned(anchor, box.angle), ratio * mirror, box.angle}, text_style);
}

}  // namespace kestrelan::ui
