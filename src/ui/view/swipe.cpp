/*
 * Turns a drag into a pull per step that goes on after release and then fades. A press handler
 * only sets LeftClicked; the next begin_step passes the current value to pull_on, which takes up
 * the press and returns the pull. The view and camera variants add the pull to a scroll position,
 * while the object variant subtracts it from a bounded value and moves the linked object there.
 */
#include "ui/view/swipe.hpp"

#include <algorithm>
#include <utility>

#include "runtime/camera.hpp"
#include "runtime/world.hpp"
#include "ui/gates.hpp"
#include "ui/view/view_move.hpp"

namespace kestrelan::ui {
namespace {

constexpr double view_divider = 5;
constexpr double object_divider = 14;
constexpr double last_divider = 100;
constexpr double steady_glide_steps = 0.4 * steps_per_second;

}  // namespace

Swipe::Swipe(runtime::World& world, Kind kind, Swipes& swipes, double drag_divider)
    : Object(world, kind), swipes_(swipes), drag_divider_(drag_divider), swipe_divider(drag_divider) {}

// Gives no value while a second finger is held, which also ends the drag, and a zero pull when
// nothing moves.
std::optional<Vec2> Swipe::pull_on(Vec2 value) {
    const Vec2 pointer = world().input().pointer().position;
    if (std::exchange(LeftClicked, false)) {
        MouseDownPos = pointer;
        MouseDown = true;
    }
    if (world().input().pointer(1).held) {
        stop();
        return std::nullopt;
    }
    if (swipes_.swipe_reset_movetopos) {
        MoveToPos = value;
        stop();
    }

    if (MouseDown) {
        // Measured from the press, not from the last step, so a finger held away from its start
        // keeps pulling. Pressed at x 500 and held at 450, it gives 50, which a divider of 5 makes
        // 10 per step.
        swipe = MouseDownPos - pointer;
        swipe_divider = drag_divider_;
        swipe_continue = 0;
    } else if (swipe != Vec2{}) {
        glide();
    }
    // An axis whose value is exactly at this point gets no pull; the other axis is unaffected.
    const Vec2 rest = MoveToPos - swipe;
    return Vec2{value.x == rest.x ? 0 : swipe.x, value.y == rest.y ? 0 : swipe.y} / swipe_divider;
}

void Swipe::stop() {
    MouseDown = false;
    swipe = {};
}

// Keeps the full pull for the steady steps, then raises the divider by one per step: 50 / 5, 50 /
// 6, 50 / 7. Starting from 5, it passes 100 on the 96th such step and the swipe ends.
void Swipe::glide() {
    if (++swipe_continue > steady_glide_steps) ++swipe_divider;
    if (swipe_divider > last_divider) swipe = {};
}

view_swipe::view_swipe(runtime::World& world, Kind kind, Swipes& swipes) : Swipe(world, kind, swipes, view_divider) {}

void view_swipe::create() {
    swipes_.swipe_reset_movetopos = false;
    MoveToPos = scrolled();
}

void view_swipe::begin_step() {
    if (override_swipe(world())) return;
    if (const auto pull = pull_on(scrolled())) {
        // Cleared only after pull_on has read it and taken the present scroll as MoveToPos.
        swipes_.swipe_reset_movetopos = false;
        scroll_by(*pull);
    }
}

void view_swipe::global_pressed() {
    if (!override_swipe(world())) LeftClicked = true;
}

void view_swipe::global_released() {
    if (!override_swipe(world())) Swipe::global_released();
}

Vec2 view_swipe::scrolled() const {
    return world().view().corner();
}

void view_swipe::scroll_by(Vec2 pull) {
    move_view(world(), scrolled() + pull);
}

Vec2 camera_swipe::scrolled() const {
    const auto* camera = world().first<runtime::Camera>();
    return camera ? camera->scroll() : Vec2{};
}

void camera_swipe::scroll_by(Vec2 pull) {
    if (pull == Vec2{}) return;  // Setting the offset would stop a scroll that a button has started.
    if (auto* camera = world().first<runtime::Camera>()) camera->set_scroll(camera->scroll() + pull);
}

object_swipe::object_swipe(runtime::World& world, Swipes& swipes)
    : Swipe(world, Kind::object_swipe, swipes, object_divider) {}

void object_swipe::create() {
    const double share_in_view = world().view().height / world().room_size().y;
    // With a view half as high as the room, the range runs from -1650 to 100. Both bounds have y
    // at 0, which leaves only sideways movement.
    MoveToPos = Swipe_Value = Swipe_Max = {200 * share_in_view, 0};
    Swipe_Min = {-3300 * share_in_view, 0};
}

void object_swipe::begin_step() {
    Object* driven = Swipe_LinkValuesToObject ? world().first(*Swipe_LinkValuesToObject) : nullptr;
    if (std::exchange(Swipe_SetStartValuesFromObject, false) && driven) start_from(driven->position());

    const auto pull = pull_on(Swipe_Value);
    if (!pull) return;
    // Subtracted, so the object goes the way the finger goes: a pointer left of its press gives a
    // positive pull and a smaller x.
    Swipe_Value = {std::min(std::max(Swipe_Value.x - pull->x, Swipe_Min.x), Swipe_Max.x),
                   std::min(std::max(Swipe_Value.y - pull->y, Swipe_Min.y), Swipe_Max.y)};
    if (driven) driven->move_to(Swipe_Value);
}

void object_swipe::global_pressed() {
    // With no Swipe_Object set, a press anywhere starts the swipe.
    if (!Swipe_Object || pointer_is_on(world(), {*Swipe_Object})) LeftClicked = true;
}

// Makes the bounds relative to the start: from (400, 300), a range of -1650 to 100 becomes -1250
// to 500, and y stays fixed at 300. A second call would shift the bounds again.
void object_swipe::start_from(Vec2 position) {
    Swipe_Value = position;
    Swipe_Min = Swipe_Min + position;
    Swipe_Max = Swipe_Max + position;
}

}  // namespace kestrelan::ui
