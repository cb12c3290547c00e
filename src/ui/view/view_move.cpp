/*
 * Moves the view at once or by a pair of tweens, one for each axis, and holds both kinds of move
 * to the same limits within the room. The object that starts a glide owns its tweens, and their
 * setters write straight into the world's view.
 */
#include "ui/view/view_move.hpp"

#include <algorithm>
#include <utility>

#include "runtime/camera.hpp"
#include "runtime/world.hpp"
#include "ui/gates.hpp"

namespace kestrelan::ui {
namespace {

using runtime::Ease;

constexpr double quickest_glide = 0.5;

/// Of a view that is larger than the room, the far edges meet the room's.
Vec2 within_room(runtime::World& world, Vec2 corner) {
    // Negative along an axis where the view is larger than the room. The upper limit is applied
    // last and so wins: a view 1200 wide in a room of 1000 gets -200, whatever the corner. A plain
    // clamp needs its limits in order.
    const Vec2 last = world.room_size() - world.view().size();
    return {std::min(std::max(corner.x, 0.0), last.x), std::min(std::max(corner.y, 0.0), last.y)};
}

}  // namespace

void move_view(runtime::World& world, Vec2 corner) {
    const Vec2 allowed = within_room(world, corner);
    world.view().x = allowed.x;
    world.view().y = allowed.y;
}

runtime::Setter view_xview__(runtime::World& world) {
    return [&world](double value) { world.view().x = value; };
}

runtime::Setter view_yview__(runtime::World& world) {
    return [&world](double value) { world.view().y = value; };
}

void view_move_animate(runtime::Object& onto, double seconds, runtime::Action on_finish) {
    runtime::World& world = onto.world();
    const runtime::View view = world.view();
    // With 2 seconds and a view half as high as the room this gives 2 - 1.5 * 0.5 = 1.25.
    const double shortened = seconds + (quickest_glide - seconds) * view.height / world.room_size().y;
    // The outer minimum lets a caller ask for less than the quickest glide and get exactly that.
    const double duration = std::min(std::max(shortened, quickest_glide), seconds);
    const Vec2 to = within_room(world, onto.position() - view.size() / 2);

    onto.tween(view_xview__(world), {.from = view.x, .to = to.x, .seconds = duration, .ease = Ease::in_sine});
    // Both tweens last equally long, so only this one carries the finishing action, which would
    // otherwise run twice.
    onto.tween(
        view_yview__(world),
        {.from = view.y, .to = to.y, .seconds = duration, .ease = Ease::in_sine, .on_finish = std::move(on_finish)});
}

void view_move_map::end_step() {
    if (!FixView || in_transition(world())) return;
    FixView = false;
    view_move_animate(object_to_move ? *object_to_move : *this, 2);
}

void create_camera::create() {
    auto& camera = world().create<runtime::Camera>({});
    camera.scroll_to(world().room_size() / 2, 1);
    camera.ease = Ease::in_out_sine;
}

}  // namespace kestrelan::ui
