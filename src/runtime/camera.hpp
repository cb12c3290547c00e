// A camera that owns the view: it centres it on its position plus a scroll offset, and eases scrolling and zooming.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::runtime {

/// Sets the view in its step, so objects that keep to the screen place themselves in their end step.
class Camera final : public Object {
public:
    explicit Camera(World& world) : Object(world, Kind::camera) {}

    Vec2 scroll() const { return scroll_; }
    /// At once, which stops an eased scroll.
    void set_scroll(Vec2 offset);
    void scroll_to(Vec2 offset, int steps);

    /// At `percent` the view is that share of the port's size, so a larger number shows more.
    double zoom() const { return zoom_; }
    void zoom_to(double percent, int steps);

    void step() override;

    Ease ease = Ease::linear;

private:
    TaskHandle ease_over(int steps, Setter setter);

    Vec2 scroll_;
    double zoom_ = 100;
    TaskHandle scrolling_;
    TaskHandle zooming_;
};

}  // namespace kestrelan::runtime
