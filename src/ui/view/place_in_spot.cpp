/*
 * Records an object's position as a fraction of the view and later turns that fraction back into a
 * position in the view of that moment.
 */
#include "ui/view/place_in_spot.hpp"

#include "runtime/world.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::ui {

Spot place_in_spot_init(const runtime::Object& object) {
    const runtime::View& view = object.world().view();
    // In a view at (100, 0) of 800x600, an object at (300, 150) gets the fraction (0.25, 0.25).
    return {.fraction = (object.position() - view.corner()) / view.size(), .scale = object.scale()};
}

void place_in_spot_pos(runtime::Object& object, const Spot& spot, const SpotFrame& frame) {
    const runtime::View& view = object.world().view();
    const Vec2 size = frame.use_view_size ? view.size() : view.port;
    object.move_to(spot.fraction * size + (frame.add_view_offset ? view.corner() : Vec2{}));
    // Based on the recorded scale, not the present one, so repeated calls don't compound: a view
    // twice as large gives twice the recorded scale.
    if (spot.scale_in_pos_spot) object.set_scale(view.size() / frame.original_view * spot.scale);
}

void place_in_spot_pos_win(LinkedObject& object, const Spot& spot, const SpotFrame& frame) {
    const parent_Window* window = object.LinkedMainObject.get();
    // An object without a window is left where it is.
    if (window && window->Window_Main_Is_Ready && !window->EndThis) place_in_spot_pos(object, spot, frame);
}

void place_in_spot_pos_phy(runtime::Object& object, const Spot& spot, const SpotFrame& frame) {
    place_in_spot_pos(object, spot, frame);  // A body has no position apart from its object's.
}

}  // namespace kestrelan::ui
