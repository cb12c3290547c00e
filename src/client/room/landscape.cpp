/*
 * Draws the props in their stored order, so that a later one covers an earlier, and skips those
 * out of view.
 */
#include "client/room/landscape.hpp"

#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::client {

Landscape::Landscape(runtime::World& world, std::vector<Prop> props) : Object(world), props_(std::move(props)) {}

void Landscape::draw(runtime::Canvas& canvas) {
    const Rect seen = world().view();
    for (const Prop& prop : props_) {
        const SpriteShape& shape = info_of(prop.sprite).shape;
        // A 100 by 50 sprite at scale 2 takes up 200 by 100.
        const Rect box = Rect::around(prop.at, Vec2{shape.width, shape.height} * prop.scale);
        if (box.overlaps(seen)) canvas.draw_in_box(canvas.sprite(prop.sprite), box);
    }
}

}  // namespace kestrelan::client
