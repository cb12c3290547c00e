/*
 * Eases the scroll offset and the zoom with tweens that write into the camera's own fields, from
 * which each step rebuilds the world's view.
 */
#include "runtime/camera.hpp"

#include <cmath>

#include "runtime/world.hpp"

namespace kestrelan::runtime {

void Camera::set_scroll(Vec2 offset) {
    scrolling_.stop();
    scroll_ = offset;
}

void Camera::scroll_to(Vec2 offset, int steps) {
    // Stopped first, so that two tweens never write `scroll_` by turns; the new one starts from
    // wherever the old one had got to.
    scrolling_.stop();
    scrolling_ = ease_over(steps, [this, from = scroll_, offset](double share) {
        scroll_ = {std::lerp(from.x, offset.x, share), std::lerp(from.y, offset.y, share)};
    });
}

void Camera::zoom_to(double percent, int steps) {
    zooming_.stop();
    zooming_ =
        ease_over(steps, [this, from = zoom_, percent](double share) { zoom_ = std::lerp(from, percent, share); });
}

TaskHandle Camera::ease_over(int steps, Setter setter) {
    return tween(std::move(setter), {.from = 0, .to = 1, .seconds = double(steps) / steps_per_second, .ease = ease});
}

void Camera::step() {
    View& view = world().view();
    // At a zoom of 200, a port 800 wide shows 1600 units of the room.
    view = {Rect::around(position() + scroll_, view.port * (zoom_ / 100)), view.port};
}

}  // namespace kestrelan::runtime
