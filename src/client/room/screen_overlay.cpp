/*
 * Records where each pinned object stands on the screen, then at the end of each step maps that
 * place through the current view, so the object follows the camera.
 */
#include "client/room/screen_overlay.hpp"

#include <algorithm>

#include "runtime/world.hpp"

namespace kestrelan::client {

void screen_overlay::pin(Object& object) {
    object.depth = controls_depth;
    pins_.push_back({object, object.position(), object.scale()});
}

const runtime::Object* screen_overlay::pinned_at(Vec2 point) const {
    const auto topmost = std::find_if(pins_.rbegin(), pins_.rend(),
                                      [&](const Pin& pin) { return pin.object && pin.object->contains(point); });
    return topmost == pins_.rend() ? nullptr : topmost->object.get();
}

void screen_overlay::end_step() {
    const runtime::View& view = world().view();
    const Vec2 zoom = view.size() / view.port;
    for (const Pin& pin : pins_) {
        if (!pin.object) continue;
        pin.object->move_to(view.to_room(pin.position));
        // When the view spans 800 units on a port 400 wide, the zoom is 2 and the object is drawn
        // at twice its recorded scale.
        pin.object->set_scale(pin.scale * zoom);
    }
}

}  // namespace kestrelan::client
