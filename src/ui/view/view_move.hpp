// Moving the view by code: at once, in a glide, or by handing it to the board camera.
#pragma once

#include "runtime/object.hpp"

namespace kestrelan::ui {

/// Puts the view's top left corner as near to `corner` as the room allows.
void move_view(runtime::World& world, Vec2 corner);

/// Setters of the view's position, for tweens.
runtime::Setter view_xview__(runtime::World& world);
runtime::Setter view_yview__(runtime::World& world);

/// Glides the view onto the object: in `seconds` for a view that is small against the room, down to half a second for
/// one as high as the room.
void view_move_animate(runtime::Object& onto, double seconds, runtime::Action on_finish = {});

/// Glides the view onto an object once the room transition is over.
class view_move_map final : public runtime::Object {
public:
    explicit view_move_map(runtime::World& world) : Object(world, Kind::view_move_map) {}

    void end_step() override;

    runtime::Handle<Object> object_to_move;  // Itself while empty.
    bool FixView = true;
};

/// Creates the board camera, which others find as `world.first<runtime::Camera>()`, and sends it to the room's centre.
class create_camera final : public runtime::Object {
public:
    explicit create_camera(runtime::World& world) : Object(world, Kind::create_camera) {}

    void create() override;
};

}  // namespace kestrelan::ui
