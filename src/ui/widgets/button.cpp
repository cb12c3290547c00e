/*
 * Draws a button that sinks and darkens while held and lightens under a hovering pointer, with a
 * caption fitted inside its margins. A press first passes the gate, then marks the button as held
 * and runs the derived class's action; drawing clears the mark once the pointer is up.
 */
#include "ui/widgets/button.hpp"

#include <utility>

#include "runtime/world.hpp"
#include "ui/gates.hpp"

namespace kestrelan::ui {
namespace {

// Shares of the button's height. The bottom margin holds the lip.
constexpr double top_margin = 0.22;
constexpr double bottom_margin = 0.30;
constexpr double side_margin = 0.15;
constexpr double travel = 0.04;

constexpr double hover_light = 0.1;
constexpr Color held_shade = Color::rgb(0xe0dad2);

}  // namespace

Button::Button(runtime::World& world, Kind kind, std::string caption, ButtonStyle style)
    : LinkedObject(world, kind, style.sprite), caption(std::move(caption)), style_(style) {}

void Button::pointer_pressed() {
    if (gated()) return;
    held_ = true;
    pressed();
}

void Button::draw(runtime::Canvas& canvas) {
    const runtime::Pointer& pointer = world().input().pointer();
    // Only a press that passed the gate sets the mark, so a pointer dragged here while held does
    // not sink the button.
    held_ = held_ && pointer.held;
    // Turned with the button, so that it sinks along its own height: by 4 for a height of 100.
    const Vec2 sunk = held_ ? turned({0, travel * size().y}, image_angle) : Vec2{};

    if (style_.draws_sprite) {
        const runtime::Pose where{position() + sunk, scale(), image_angle};
        canvas.draw_sprite(sprite, where, {held_ ? held_shade : image_blend, image_alpha}, int(image_index));

        // A finger leaves the pointer wherever it last touched, which is not hovering.
        const bool hovered = !held_ && contains(pointer.position) && !world().android() && !gated();
        if (hovered) {
            // A second, additive pass of the same sprite, scaled by the button's alpha so that a
            // faded button is not lit too strongly.
            canvas.draw_sprite(sprite, where, {.alpha = hover_light * image_alpha, .blend = Blend::add},
                               int(image_index));
        }
    }

    // On a button of 200 by 100 this leaves 170 by 48 for the caption, starting 15 in and 22 down.
    CaptionBox box = CaptionBox::of(*this).inset(top_margin, bottom_margin, side_margin);
    box.corner = box.corner + sunk;
    Text_Fit_Box_Common(canvas, box, caption, caption_style);
}

bool Button::gated() const {
    // Comes before the transition check, so an ungated button answers even during a transition.
    if (style_.gate == Gate::none) return false;
    if (in_transition(world())) return true;
    return style_.gate == Gate::topmenus ? override_topmenus(world()) : override_exitmenu(world());
}

}  // namespace kestrelan::ui
