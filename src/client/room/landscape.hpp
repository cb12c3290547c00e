// The trees, hills and houses around the board.
#pragma once

#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::client {

/// One object for all of them, since they do nothing but stand there.
class Landscape final : public runtime::Object {
public:
    struct Prop {
        SpriteId sprite{};
        Vec2 at{};
        double scale = 1;
    };

    /// The props are drawn in this order.
    Landscape(runtime::World& world, std::vector<Prop> props);

    void draw(runtime::Canvas& canvas) override;

private:
    std::vector<Prop> props_;
};

}  // namespace kestrelan::client
