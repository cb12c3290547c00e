/*
 * Runs a shop building: its step matches the pulse to the production and pays out a finished one,
 * and its end step pushes overlapping buildings away. Production state lives in `production`, and
 * the pulse only follows it.
 */
#include "toolbox/shop/shop.hpp"

#include "runtime/world.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::toolbox {

House_Shop::House_Shop(runtime::World& world, int& score)
    : Shop_parent(world, Kind::House_Shop), production(world.system()), score_(score) {}

void House_Shop::create() {
    BasicCollision_init(90000);
    production.TimeProduce_init();
}

void House_Shop::step() {
    pulse_while_producing();
    // The output is read now, not at the start, so a recipe changed meanwhile pays its new amount.
    // The pulse was checked before this and stops in the next step.
    if (production.TimeProduce_done()) score_ += production.recipe.Shop_output;
}

void House_Shop::end_step() {
    for (Shop_parent& other : world().all<Shop_parent>()) {
        if (&other != this && meets(other)) BasicCollision(other);
    }
}

void House_Shop::draw(runtime::Canvas& canvas) {
    // A window adds the offset when it places the house; one that stands free has to add it here.
    const Vec2 swell = LinkedMainObject ? Vec2{} : Vec2{image_xscale__offsetWindow, image_yscale__offsetWindow};
    canvas.draw_sprite(sprite, {position(), scale() + swell, image_angle}, {image_blend, image_alpha},
                       int(image_index));
}

void House_Shop::pulse_while_producing() {
    // Acts only when the two differ, or the tween would start afresh every step.
    if (production.Shop_running() == pulse_.running()) return;
    pulse_.stop();
    // A stopped tween may leave the house partly swollen, so the offset goes back to 0.
    image_scale__off(0);
    if (!production.Shop_running()) return;
    // The random delay keeps houses started together from pulsing in unison.
    pulse_ = tween_offset(&WindowOffsets::image_scale__off, {.to = 0.1,
                                                             .seconds = 1,
                                                             .ease = runtime::Ease::in_out_back,
                                                             .delay = world().random().real(0, 2),
                                                             .repeat = runtime::Repeat::for_ever});
}

}  // namespace kestrelan::toolbox
