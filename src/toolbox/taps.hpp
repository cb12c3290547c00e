// Telling a tap from a drag or a scroll, for each of five fingers.
#pragma once

#include <array>
#include <chrono>

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

/// What one finger did, for any object to read.
struct Click {
    bool Click_pressed = false;  // While it is down.
    bool Click_release = false;  // In the step of a tap.
    Vec2 pressed_at{};
    Vec2 released_at{};
    int Click_pressed_tapzone = -1;
    int Click_release_tapzone = -1;
};

using Clicks = std::array<Click, pointer_count>;

/// A member of the object that wants taps, which sets it up once and then makes the other two calls in every step.
class TapDetector {
public:
    TapDetector(runtime::Object& owner, Clicks& clicks) : owner_(owner), clicks_(clicks) {}

    /// With `animation` the owner shrinks while it is pressed.
    void click_LeftPressed_Init(bool animation);
    void click_LeftPressed();
    /// Whether a finger has come up soon after its press, with neither it nor the view moved as far as the tolerance.
    bool click_LeftReleased(double tolerance);

private:
    struct Press {
        Vec2 view{};
        Vec2 touch{};
        std::chrono::milliseconds timeout{};
    };

    Press press_now(int finger, std::chrono::milliseconds timeout) const;
    bool is_tap(int finger, double tolerance) const;

    runtime::Object& owner_;
    Clicks& clicks_;
    std::array<Press, pointer_count> presses_;
    bool Click_LeftPressed_Animation = false;
    Vec2 original_scale_{1, 1};
};

}  // namespace kestrelan::toolbox
