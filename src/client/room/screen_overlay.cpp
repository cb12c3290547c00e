#include "client/room/screen_overlay.hpp"

#include "runtime/world.hpp"

namespace kestrelan::client {

void screen_overlay::pin(Object& object) {
    object.depth = controls_depth;
    pins_.push_back({object, object.position(), object.scale()});
}

const runtime::Object* screen_overlay::pinned_at(Vec2 point) const {
    for (const Pin& pin : pins_) {
        if (pin.object && pin.object->contains(point)) return pin.object.get();
    }
    return nullptr;
}

void screen_overlay::end_step() {
    const runtime::View& view = world().view();
    const Vec2 zoom = view.size() / view.port;
    for (const Pin& pin : pins_) {
        if (!pin.object) continue;
        pin.object->move_to(view.to_room(pin.position));
        pin.object->set_scale(pin.scale * zoom);
    }
}

}  // namespace kestrelan::client
