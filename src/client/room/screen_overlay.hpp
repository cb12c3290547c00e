// Keeps the game room's buttons and read-outs in their places on the screen while the camera scrolls and zooms.
#pragma once

#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::client {

class screen_overlay final : public runtime::Object {
public:
    /// In front of the table and its cards, behind every popup.
    static constexpr double controls_depth = -1000;

    explicit screen_overlay(runtime::World& world) : Object(world) {}

    /// The object's present position and size are taken as those that it has on the screen.
    void pin(Object& object);
    /// The topmost pinned object at this point of the room, or null.
    const Object* pinned_at(Vec2 point) const;

    void end_step() override;

private:
    struct Pin {
        runtime::Handle<Object> object;
        Vec2 position;
        Vec2 scale;
    };

    std::vector<Pin> pins_;
};

}  // namespace kestrelan::client
