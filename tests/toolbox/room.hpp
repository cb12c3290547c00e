// An empty room on a simulated device.
#pragma once

#include "sim/matchers.hpp"
#include "sim/stage.hpp"

namespace kestrelan::toolbox {

struct InRoom : testing::Test, sim::Stage {
    InRoom() { world.start(Room::rm_main_menu); }

    /// An object of 100 x 100 with its origin at the top left.
    template <class T = runtime::Object, class... Arguments>
    T& block(Vec2 at, Arguments&&... arguments) {
        return world.create<T>({.at = at, .sprite = SpriteId::blank}, std::forward<Arguments>(arguments)...);
    }
};

}  // namespace kestrelan::toolbox
