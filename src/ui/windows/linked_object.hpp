// An object that can belong to a window, which then places it every frame.
#pragma once

#include "runtime/object.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::ui {

class parent_Window;

/// The only way to move a linked object against its window, since placement overwrites its own fields.
struct WindowOffsets {
    // Added to the result of placement.
    double x__offsetWindow = 0;
    double y__offsetWindow = 0;
    double image_angle__offsetWindow = 0;
    double depth__offsetWindow = 0;
    double image_xscale__offsetWindow = 0;
    double image_yscale__offsetWindow = 0;
    double image_alpha__offsetWindow = 0;

    // Added to the template's values before placement.
    double x__offsetParent = 0;
    double y__offsetParent = 0;
    double image_angle__offsetParent = 0;
    double depth__offsetParent = 0;
    double image_xscale__offsetParent = 0;
    double image_yscale__offsetParent = 0;
    double image_alpha__offsetParent = 1;  // This one multiplies.

    // Setters for `LinkedObject::tween_offset`.
    void x__off(double value) { x__offsetWindow = value; }
    void y__off(double value) { y__offsetWindow = value; }
    void image_angle__off(double value) { image_angle__offsetWindow = value; }
    void depth__off(double value) { depth__offsetWindow = value; }
    void image_scale__off(double value) { image_xscale__offsetWindow = image_yscale__offsetWindow = value; }
    void image_alpha__off(double value) { image_alpha__offsetWindow = value; }
    void x__par(double value) { x__offsetParent = value; }
    void y__par(double value) { y__offsetParent = value; }
    void image_angle__par(double value) { image_angle__offsetParent = value; }
    void depth__par(double value) { depth__offsetParent = value; }
    void image_scale__par(double value) { image_xscale__offsetParent = image_yscale__offsetParent = value; }
    void image_alpha__par(double value) { image_alpha__offsetParent = value; }
};

/// Any object can stand in a template, but only these know their window and have offsets. Outside a window it is an
/// ordinary object.
class LinkedObject : public runtime::Object, public WindowOffsets {
public:
    using Object::Object;

    runtime::TaskHandle tween_offset(void (WindowOffsets::*setter)(double), runtime::Tween how);
    /// Closes its window, if it has one.
    void Window_End();

    runtime::Handle<parent_Window> LinkedMainObject;  // Still empty during `create`.
};

/// Puts the object where its link and its offsets say, given how the window stands now.
void Window_stick_to_angle(runtime::Object& object, const runtime::Object& window, const Link& link,
                           const WindowOffsets& offsets);

}  // namespace kestrelan::ui
