/*
 * Turns each named animation into tweens on a window, and for one of them also on its linked
 * objects. Opening tweens end at the values the window has when they are set up, while closing
 * ones start from its current values, so a close may interrupt an opening. Where several tweens
 * run together, they last equally long and just one carries the finishing action, which reports
 * the window ready or destroys it.
 */
#include "ui/windows/animations.hpp"

#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::ui {
namespace {

using runtime::Action;
using runtime::Ease;

constexpr double scattered = 10;   // The parent scale offset of linked objects that have flown apart.
constexpr double zoomed_in = 110;  // The scale at which a zoom window has passed the screen's edges.

Action Window_destroy(runtime::Object& object) {
    return [&object] { object.destroy(); };
}

/// The moves that the animations are made of, all of one length.
class Moves {
public:
    Moves(parent_Window& window, double seconds) : window_(window), seconds_(seconds) {}

    void slide_in(double& coordinate, double extent) {
        // The present coordinate is the target, so the window must already stand at its final
        // place. One that is 300 high slides in from y = -600, overshoots a little and settles.
        move(coordinate, -2 * extent, coordinate, Ease::out_back, ready());
    }
    void slide_out(double& coordinate, double to) {
        move(coordinate, coordinate, to, Ease::in_back, Window_destroy(window_));
    }
    void travel(Vec2 to) {
        move(window_.x, window_.x, to.x, Ease::in_quint);
        move(window_.y, window_.y, to.y, Ease::in_quint);
    }

    // Reads the target from the window, so the final scale has to be set before this call.
    void grow(Action then = {}) { scale(0, window_.image_xscale, Ease::out_back, std::move(then)); }
    // The easing overshoots, so the scale dips below 0 for a moment before it ends there; captions
    // handle that by mirroring.
    void shrink() { scale(window_.image_xscale, 0, Ease::out_back); }
    void zoom_past() { scale(window_.image_xscale, zoomed_in, Ease::in_quint, Window_destroy(window_)); }

    void fade_in(double alpha) { move(window_.image_alpha, 0, alpha, Ease::out_back); }
    void fade_out() { move(window_.image_alpha, window_.image_alpha, 0, Ease::out_back, Window_destroy(window_)); }

    Action ready() const {
        // Captures the window and not this object, which is a local of the animate functions and
        // gone long before the tween ends.
        return [&window = window_] { window.Window_MainReady(); };
    }

private:
    // The property is held by reference for the length of the tween, so it must be a member of the
    // window that runs it.
    void move(double& property, double from, double to, Ease ease, Action then = {}) {
        window_.tween(property,
                      {.from = from, .to = to, .seconds = seconds_, .ease = ease, .on_finish = std::move(then)});
    }
    void scale(double from, double to, Ease ease, Action then = {}) {
        window_.tween_scale({.from = from, .to = to, .seconds = seconds_, .ease = ease, .on_finish = std::move(then)});
    }

    parent_Window& window_;
    double seconds_;
};

}  // namespace

void animate_opening(parent_Window& window, const WindowParameters& parameters, double alpha) {
    Moves moves(window, parameters.Windows_Time);
    const Vec2 size = window.size();
    const Vec2 end{parameters.Windows_End_X, parameters.Windows_End_Y};

    switch (parameters.Windows_StartAnimation) {
        // Falls through to grow and fade in while it travels; the travel itself carries no
        // finishing action.
        case Animation::MainScaleInWithEndPos: moves.travel(end); [[fallthrough]];
        case Animation::MainScaleInOtherScaleOut:
            // Readiness hangs on the growth alone, as the fade runs beside it for the same time.
            moves.grow(moves.ready());
            moves.fade_in(alpha);
            break;
        // Grows without a finishing action, because the slide that follows already reports the
        // window ready.
        case Animation::MainTopToDownScale: moves.grow(); [[fallthrough]];
        case Animation::MainTopToDown: moves.slide_in(window.y, size.y); break;
        case Animation::MainLeftToRightScale: moves.grow(); [[fallthrough]];
        case Animation::MainLeftToRight: moves.slide_in(window.x, size.x); break;
        case Animation::ScreenZoomIn:
            moves.travel(end);
            // Opening this way ends in the window's destruction: it grows to scale 110 on its way
            // to the end position and never becomes ready.
            moves.zoom_past();
            break;
        case Animation::none: break;
    }
}

void animate_closing(parent_Window& window, Animation animation, double seconds) {
    Moves moves(window, seconds);
    // Room plus window size, so that the window is out of sight at the end even if its origin is
    // at its far edge.
    const Vec2 beyond_room = window.world().room_size() + window.size();

    switch (animation) {
        case Animation::MainScaleInOtherScaleOut:
        case Animation::MainScaleInWithEndPos:
            moves.shrink();
            // The fade destroys the window, so the shrinking must not do so as well.
            moves.fade_out();
            break;
        case Animation::MainTopToDownScale: moves.shrink(); [[fallthrough]];
        case Animation::MainTopToDown: moves.slide_out(window.y, beyond_room.y); break;
        case Animation::MainLeftToRightScale: moves.shrink(); [[fallthrough]];
        case Animation::MainLeftToRight: moves.slide_out(window.x, beyond_room.x); break;
        case Animation::ScreenZoomIn:
        case Animation::none: window.destroy(); break;
    }
}

void animate_opening(LinkedObject& part, const WindowParameters& parameters) {
    // Under the other animations the parts get no tween of their own.
    if (parameters.Windows_StartAnimation != Animation::MainScaleInOtherScaleOut) return;
    part.tween_offset(&WindowOffsets::image_scale__par,
                      {.from = scattered, .to = 0, .seconds = parameters.Windows_Time, .ease = Ease::in_out_quart});
}

void animate_closing(LinkedObject& part, Animation animation, double seconds) {
    if (animation != Animation::MainScaleInOtherScaleOut) return;
    // Starts from the present offset, not from 0, so that a close during the opening does not make
    // the part jump.
    part.tween_offset(&WindowOffsets::image_scale__par, {.from = part.image_xscale__offsetParent,
                                                         .to = scattered,
                                                         .seconds = seconds,
                                                         .ease = Ease::in_out_quart,
                                                         .on_finish = Window_destroy(part)});
}

}  // namespace kestrelan::ui
