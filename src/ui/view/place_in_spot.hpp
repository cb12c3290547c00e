// Keeping an object at a fixed fraction of the view.
#pragma once

#include "ui/windows/linked_object.hpp"

namespace kestrelan::ui {

struct Spot {
    Vec2 fraction{};                 // Of the view's width and height.
    Vec2 scale{1, 1};                // The object's, when the spot was recorded.
    bool scale_in_pos_spot = false;  // The object grows and shrinks with the view.
};

/// What a spot's fractions are taken of.
struct SpotFrame {
    bool use_view_size = true;  // Else the port's.
    bool add_view_offset = true;
    Vec2 original_view{1, 1};  // The size of view at which a rescaled object has its recorded scale.
};

/// Where the object stands now.
Spot place_in_spot_init(const runtime::Object& object);

void place_in_spot_pos(runtime::Object& object, const Spot& spot, const SpotFrame& frame);
/// Only while the object's window is ready and not closing.
void place_in_spot_pos_win(LinkedObject& object, const Spot& spot, const SpotFrame& frame);
/// For an object with a physics body.
void place_in_spot_pos_phy(runtime::Object& object, const Spot& spot, const SpotFrame& frame);

}  // namespace kestrelan::ui
