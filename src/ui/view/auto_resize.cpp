/*
 * Takes over presenting the picture on Android and refits it whenever the display's size or
 * orientation changes. Creation records where the placed objects stand as fractions of the view;
 * from then on each end_step resizes if needed, puts those objects back in place and checks the
 * display for the next step. post_draw then stretches the picture to the size last recorded.
 */
#include "ui/view/auto_resize.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "runtime/text.hpp"
#include "runtime/world.hpp"
#include "ui/queries.hpp"

namespace kestrelan::ui {
namespace {

// Rounds first, then goes up to the next even number: 1079.4 becomes 1079 and then 1080. The floor
// of 1 makes 2 the smallest result.
double made_even(double pixels) {
    const int whole = int(std::lround(std::max(pixels, 1.0)));
    return IsEven(whole) ? whole : whole + 1;
}

void log_value(const runtime::World& world, const char* name, double value) {
    world.log(name + runtime::number_text(value));
}

}  // namespace

Auto_Resize::Auto_Resize(runtime::World& world, PlacedObjects placed, Kind kind)
    : Object(world, kind), placed_(std::move(placed)) {
    persistent = true;
}

void Auto_Resize::create() {
    if (!world().android()) return destroy();

    world().device().controls().set_double_tap_emulation(false);
    world().system().set_power_saving(false);
    Last_orientation = world().system().display().orientation;
    // From here on post_draw shows the picture; destroyed hands the task back.
    world().canvas().show_automatically = false;
    log_value(world(), "Application surface enabled: ", world().canvas().show_automatically);

    keep_in_place(placed_.PlaceInPos, place_in_spot_pos);
    keep_in_place(placed_.PlaceInPos_Win, place_in_spot_pos_win);
    keep_in_place(placed_.PlaceInPos_Phy, place_in_spot_pos_phy);
}

// The placements follow the resize so that they use the new view. A change found by the last line
// is acted on in the next step, and DoAResize starts as true so that the first step always
// resizes.
void Auto_Resize::end_step() {
    if (DoAResize) resize();
    for (const runtime::Action& place : placements_) place();
    DoAResize = display_size() != cur_size || world().system().display().orientation != Last_orientation;
}

void Auto_Resize::post_draw(runtime::Canvas& canvas) {
    canvas.show_stretched(cur_size);
}

void Auto_Resize::destroyed() {
    world().canvas().show_automatically = true;
}

template <class T>
void Auto_Resize::keep_in_place(const std::vector<runtime::Handle<T>>& objects,
                                void (*place)(T&, const Spot&, const SpotFrame&)) {
    const SpotFrame frame{.original_view = world().view().size()};
    for (const runtime::Handle<T>& object : objects) {
        if (!object) continue;
        Spot spot = place_in_spot_init(*object);
        // ScaleInPos has an effect only for objects that are in one of the placed lists too.
        spot.scale_in_pos_spot = std::ranges::count(placed_.ScaleInPos, runtime::Handle<Object>(object)) > 0;
        // Captures copies, since the action runs in later steps when this function's locals are
        // gone. The handle is tested each time because the object may have been destroyed since.
        placements_.emplace_back([=] {
            if (object) place(*object, spot, frame);
        });
    }
}

void Auto_Resize::resize() {
    world().log("Game did a Resize.");
    cur_size = display_size();

    runtime::View& view = world().view();
    const Vec2 room = world().room_size();
    // A room with a camera is far larger than the screen, and the camera decides how much of it is seen.
    if (!world().exists(Kind::camera)) view = {Rect::at(view.corner(), room), room};
    log_value(world(), "Room width:", room.x);
    log_value(world(), "Room height:", room.y);
    log_value(world(), "New Size W:", view.width);
    log_value(world(), "New Size H:", view.height);
    log_value(world(), "New Port Size W:", view.port.x);
    log_value(world(), "New Port Size H:", view.port.y);

    world().log("Trying to set it...");
    world().canvas().application_surface_size = view.port;
    world().log("Set Done");

    // Recorded together with cur_size; if either stayed old, end_step would ask for a resize in
    // every step.
    Last_orientation = world().system().display().orientation;
    log_value(world(), "New orientation: ", int(Last_orientation));
}

Vec2 Auto_Resize::display_size() const {
    const Vec2 size = world().system().display().size;
    return {made_even(size.x), made_even(size.y)};
}

Auto_Resize_Scale::Auto_Resize_Scale(runtime::World& world, PlacedObjects placed)
    : Auto_Resize(world, std::move(placed), Kind::Auto_Resize_Scale) {}

void Auto_Resize_Scale::create() {
    Auto_Resize::create();
    // Off Android the base create has already destroyed this object, and the cache is left alone.
    if (alive()) world().device().screen().flush_texture_cache();
}

}  // namespace kestrelan::ui
