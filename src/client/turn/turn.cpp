#include "client/turn/turn.hpp"

#include "client/room/screen_overlay.hpp"
#include "ui/gates.hpp"

namespace kestrelan::client {

void Turn::move_on(rules::Status status) const {
    piece.set_status(status);
    world.log(piece.current_status);
}

bool Turn::pressed(const runtime::Object& object) const {
    const runtime::Pointer& pointer = world.input().pointer();
    if (!pointer.pressed || !object.contains(pointer.position) || ui::override_topmenus(world)) return false;

    // "End Turn" alone lets a press through: the step under it is made, and is the last.
    const auto* overlay = world.first<screen_overlay>();
    const runtime::Object* control = overlay ? overlay->pinned_at(pointer.position) : nullptr;
    return !control || control->kind() == Kind::turn_done;
}

bool Turn::offer(runtime::Object& object) const {
    globals.pressable.emplace_back(object);
    return pressed(object);
}

bool Turn::offer_end_turn() const {
    runtime::Object* button = world.first(Kind::turn_done);
    return button && offer(*button);
}

}  // namespace kestrelan::client
