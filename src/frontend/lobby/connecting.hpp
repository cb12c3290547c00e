// The connecting screen, between a lobby and the game room.
#pragma once

#include "net/engine.hpp"
#include "runtime/object.hpp"

namespace kestrelan::frontend {

/// Goes on once the host has greeted this device, or restarts the game when the connection fails.
class zelt_obj_waitforclient final : public runtime::Object {
public:
    zelt_obj_waitforclient(runtime::World& world, const net::Engine& engine);

    void step() override;
    void draw(runtime::Canvas& canvas) override;

private:
    const net::Engine& engine_;
};

}  // namespace kestrelan::frontend
