#include "ui/windows/linked_object.hpp"

#include <algorithm>
#include <utility>

#include "ui/windows/parent_window.hpp"

namespace kestrelan::ui {

runtime::TaskHandle LinkedObject::tween_offset(void (WindowOffsets::*setter)(double), runtime::Tween how) {
    return tween([this, setter](double value) { (this->*setter)(value); }, std::move(how));
}

void LinkedObject::Window_End() {
    if (LinkedMainObject) LinkedMainObject->EndThis = true;
}

void Window_stick_to_angle(runtime::Object& object, const runtime::Object& window, const Link& link,
                           const WindowOffsets& offsets) {
    const Vec2 scale =
        window.scale() * (link.scale + Vec2{offsets.image_xscale__offsetParent, offsets.image_yscale__offsetParent});
    const Vec2 offset = link.offset + Vec2{offsets.x__offsetParent, offsets.y__offsetParent};
    const Vec2 arm = turned(offset * link.inverse_scale * scale, window.image_angle);
    const double alpha = window.image_alpha * link.alpha * offsets.image_alpha__offsetParent;

    object.x = window.x + arm.x + offsets.x__offsetWindow;
    object.y = window.y + arm.y + offsets.y__offsetWindow;
    object.image_xscale = scale.x + offsets.image_xscale__offsetWindow;
    object.image_yscale = scale.y + offsets.image_yscale__offsetWindow;
    object.image_angle =
        window.image_angle + link.angle + offsets.image_angle__offsetParent + offsets.image_angle__offsetWindow;
    object.depth = window.depth + link.depth + offsets.depth__offsetParent + offsets.depth__offsetWindow;
    object.image_alpha = std::clamp(alpha + offsets.image_alpha__offsetWindow, 0.0, 1.0);
}

}  // namespace kestrelan::ui
