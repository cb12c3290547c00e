// Zooming by pinching on a phone and by the wheel on a desktop.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::ui {

/// Keeps a factor that spreading the fingers, or turning the wheel up, lowers.
class ZoomGesture : public runtime::Object {
public:
    double v_scale = 1;

protected:
    using Object::Object;

    /// Whether the player worked the factor in this step.
    bool follow_gesture(double wheel_step);

private:
    bool follow_pinch();

    double v_dist = 0;  // The distance between the fingers at which the factor is 1.
};

/// Zooms the view about its centre, within the room.
class zoom_swipe final : public ZoomGesture {
public:
    explicit zoom_swipe(runtime::World& world) : ZoomGesture(world, Kind::zoom_swipe) {}

    void create() override;
    void step() override;

private:
    Vec2 initial_size_;
};

/// The same factor without bounds, for others to read.
class scale_value final : public ZoomGesture {
public:
    explicit scale_value(runtime::World& world) : ZoomGesture(world, Kind::scale_value) {}

    void step() override { follow_gesture(0.05); }

    double value() const { return v_scale; }
    /// The next wheel step or pinch goes on from 1.
    void reset() { v_scale = 1; }
};

}  // namespace kestrelan::ui
