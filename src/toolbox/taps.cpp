/*
 * Judges for each finger whether a press and its release make a tap, by keeping where the pointer
 * and the view stood at the press together with a deadline. The Init call must come first, since
 * it records the owner's resting scale and empties the shared clicks. After that click_LeftPressed
 * stores each new press, and click_LeftReleased compares it with the present and publishes the
 * outcome through `clicks_`.
 */
#include "toolbox/taps.hpp"

#include <cmath>

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

constexpr std::chrono::milliseconds longest_tap{800};
constexpr double pressed_scale = 0.9;

// Each axis is tested by itself and strictly: with a tolerance of 10, a move of (9, 9) passes and
// (10, 0) does not.
bool within(Vec2 move, double tolerance) {
    return std::abs(move.x) < tolerance && std::abs(move.y) < tolerance;
}

}  // namespace

void TapDetector::click_LeftPressed_Init(bool animation) {
    for (int finger = 0; finger < pointer_count; ++finger) presses_[finger] = press_now(finger, {});
    Click_LeftPressed_Animation = animation;
    original_scale_ = owner_.scale();
    clicks_ = {};
}

void TapDetector::click_LeftPressed() {
    runtime::World& world = owner_.world();
    for (int finger = 0; finger < pointer_count; ++finger) {
        if (!world.input().pointer(finger).pressed) continue;
        presses_[finger] = press_now(finger, world.system().uptime() + longest_tap);
        clicks_[finger].Click_pressed = true;
        clicks_[finger].pressed_at = presses_[finger].touch;
        // Scaled from the recorded size, so a second finger does not shrink the owner again.
        if (Click_LeftPressed_Animation) owner_.set_scale(original_scale_ * pressed_scale);
    }
}

bool TapDetector::click_LeftReleased(double tolerance) {
    bool tapped = false;
    for (int finger = 0; finger < pointer_count; ++finger) {
        const runtime::Pointer& pointer = owner_.world().input().pointer(finger);
        Click& click = clicks_[finger];
        // Written for each finger in every call, so a tap's flag does not outlast its step.
        click.Click_release = pointer.released && is_tap(finger, tolerance);
        if (pointer.released) {
            click.Click_pressed = false;
            if (Click_LeftPressed_Animation) owner_.set_scale(original_scale_);
        }
        if (click.Click_release) {
            click.Click_release_tapzone = -1;
            click.released_at = pointer.position;
            tapped = true;
        }
    }
    return tapped;
}

TapDetector::Press TapDetector::press_now(int finger, std::chrono::milliseconds timeout) const {
    runtime::World& world = owner_.world();
    return {world.view().corner(), world.input().pointer(finger).position, timeout};
}

// `timeout` is a deadline in `then` but the current uptime in `now`: a press at 5000 ms can still
// be a tap at 5799 ms, not at 5800 ms. The zero deadline from the Init call never passes.
bool TapDetector::is_tap(int finger, double tolerance) const {
    const Press& then = presses_[finger];
    const Press now = press_now(finger, owner_.world().system().uptime());
    return then.timeout > now.timeout && within(now.view - then.view, tolerance) &&
           within(now.touch - then.touch, tolerance);
}

}  // namespace kestrelan::toolbox
