/*
 * Changes rooms behind a picture of the old one. The transition object captures the frame in its
 * first draw and asks for the next room, starts the zoom in a following step, and destroys itself
 * when the crop's tween ends. In the draws between, it composes the cropped picture with its holes
 * on a surface and lays that over the screen, with the zoom window's rim above it.
 */
#include "ui/transition.hpp"

#include <cassert>

#include "runtime/world.hpp"
#include "ui/gates.hpp"

namespace kestrelan::ui {
namespace {

constexpr double transition_depth = -1e9;  // Drawn last, so that the capture holds all of the room.
constexpr double last_crop = 400;

}  // namespace

void Ulv_intro_Goto_Room(runtime::World& world, const Transition& transition) {
    if (in_transition(world)) return;
    auto* object = dynamic_cast<ulv_goto_room*>(world.create(Kind::ulv_goto_room, {}));
    assert(object && "the screen framework's kinds must be defined");
    // Set after construction, so the constructor of ulv_goto_room can't read it; it has to be in
    // place before the first draw, which uses the room.
    object->transition = transition;
}

void zoom_to_room(runtime::World& world, Room room) {
    const Vec2 middle = frame_size / 2;
    Ulv_intro_Goto_Room(world, {.room = room, .from = middle, .to = middle});
}

ulv_goto_room::ulv_goto_room(runtime::World& world, Windows& windows)
    : Object(world, Kind::ulv_goto_room), windows_(windows) {
    // The object must survive the room change that it asks for itself.
    persistent = true;
    depth = transition_depth;
}

void ulv_goto_room::step() {
    // Whichever room this is: if something else has changed it meanwhile, the picture must still go.
    if (phase_ == Phase::captured) start_zoom();
}

void ulv_goto_room::draw(runtime::Canvas& canvas) {
    const Rect screen = Rect::at({}, frame_size);
    if (phase_ == Phase::leaving) leave(canvas);
    // Also the retry when no surface could be made; until there is one, nothing is composed.
    if (!surf) {
        surf = canvas.make_surface(screen.size());
        return;
    }
    canvas.draw_into(surf, [&] { compose(canvas); });
    canvas.draw_on_screen([&] { canvas.draw_in_box(surf.sprite, screen); });
}

void ulv_goto_room::leave(runtime::Canvas& canvas) {
    phase_ = Phase::captured;
    world().scenery().backgrounds[1].visible = false;
    // The capture has to precede go_to, as it must show the room being left.
    application_sprite = canvas.capture_frame();
    // An empty room differs from every room, so it restarts the current one. Naming the current
    // room explicitly skips go_to, and the zoom plays without a restart.
    if (transition.room != world().room()) world().go_to(transition.room.value_or(world().room()));
}

void ulv_goto_room::start_zoom() {
    phase_ = Phase::zooming;
    if (transition.zoom_window) {
        open_window(world(), windows_, *transition.zoom_window, transition.from,
                    {.Windows_StartAnimation = transition.animation,
                     .Windows_Time = transition.seconds,
                     .Windows_End_X = transition.to.x,
                     .Windows_End_Y = transition.to.y});
    }
    // The crop sets the transition's length even when there is no zoom window. Other animations
    // than ScreenZoomIn aim at 0, where the crop starts, so their picture keeps its size.
    tween(crop_, {.to = transition.animation == Animation::ScreenZoomIn ? last_crop : 0,
                  .seconds = transition.seconds,
                  .ease = runtime::Ease::in_sine,
                  .on_finish = [this] { destroy(); }});
}

void ulv_goto_room::compose(runtime::Canvas& canvas) const {
    if (application_sprite) {
        const Rect whole = application_sprite.sprite.box();
        // The vertical inset follows the picture's proportions: a crop of 400 on 1600x900 takes
        // 225 off top and bottom, leaving 800x450 to be stretched over the surface.
        const Rect middle = whole.inset({crop_, crop_ * whole.height / whole.width});
        canvas.draw_part(application_sprite.sprite, middle, surf.sprite.box());
    }
    // Cut after the picture is drawn, which would otherwise fill the holes again.
    for (const ulv_remove_screen& hole : world().all<ulv_remove_screen>()) hole.cut(canvas);
}

ZoomWindow::ZoomWindow(runtime::World& world, Windows& windows, Kind kind, SpriteId rim)
    : parent_Window(world, windows, kind, rim) {
    // One less than the transition's depth, so the rim is drawn after the picture and stays on top
    // of it.
    depth = transition_depth - 1;
}

void ZoomWindow::draw(runtime::Canvas& canvas) {
    canvas.draw_on_screen([&] { draw_self(canvas); });
}

ulv_remove_screen::ulv_remove_screen(runtime::World& world)
    : LinkedObject(world, Kind::ulv_remove_screen, SpriteId::zoom_hole) {
    // Keeps it out of ordinary drawing; compose calls cut on it instead.
    visible = false;
}

void ulv_remove_screen::cut(runtime::Canvas& canvas) const {
    // A hole linked to a zoom window already stands in screen coordinates. Any other stands in the
    // room and has to go through the view.
    const bool on_screen = dynamic_cast<const ZoomWindow*>(LinkedMainObject.get()) != nullptr;
    const Transform where = pose().transform().then(on_screen ? Transform{} : world().view().to_screen());
    canvas.draw_transformed(sprite, where, {.alpha = image_alpha, .blend = Blend::subtract});
}

}  // namespace kestrelan::ui
