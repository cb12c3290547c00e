#include "ui/view/zoom.hpp"

#include <algorithm>

#include "runtime/world.hpp"
#include "ui/view/view_move.hpp"

namespace kestrelan::ui {
namespace {

constexpr double view_wheel_step = 0.1;
constexpr double widest_view = 1.8;
constexpr Vec2 view_surplus{400, 400};  // Once zoomed, the view is this much larger than it started, even at factor 1.

/// The outer fifths are where the thumbs hold the device.
bool in_pinch_area(Vec2 point, Vec2 display) {
    return point.x > display.x / 5 && point.x < display.x * 4 / 5 && point.y > 0 && point.y < display.y;
}

}  // namespace

bool ZoomGesture::follow_gesture(double wheel_step) {
    if (world().android()) return follow_pinch();
    const int notches = world().input().wheel();
    v_scale -= notches * wheel_step;
    return notches != 0;
}

bool ZoomGesture::follow_pinch() {
    const runtime::Pointer& second_finger = world().input().pointer(1);
    if (!second_finger.held) {
        v_dist = 0;
        return false;
    }

    const Vec2 display = world().system().display().size;
    const Vec2 to_display = display / frame_size;
    const Vec2 first = world().input().pointer(0).on_screen * to_display;
    const Vec2 second = second_finger.on_screen * to_display;
    if (!in_pinch_area(first, display) || !in_pinch_area(second, display)) return false;

    const double distance = std::max(1.0, length(second - first));
    // A finger that came down outside the area starts its pinch where it enters.
    if (second_finger.pressed || v_dist == 0) v_dist = distance * v_scale;
    v_scale = v_dist / distance;
    return true;
}

void zoom_swipe::create() {
    initial_size_ = world().view().size();
}

void zoom_swipe::step() {
    if (!follow_gesture(view_wheel_step)) return;
    v_scale = std::clamp(v_scale, 1.0, widest_view);

    runtime::View& view = world().view();
    const Rect zoomed = Rect::around(view.centre(), (initial_size_ + view_surplus) * v_scale);
    view.width = zoomed.width;
    view.height = zoomed.height;
    move_view(world(), zoomed.corner());
}

}  // namespace kestrelan::ui
