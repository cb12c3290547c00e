// A bare world on a simulated device, for testing objects without the game around them.
#pragma once

#include "runtime/world.hpp"
#include "sim/device.hpp"

namespace kestrelan::sim {

/// Its rooms are empty until a test defines them, and it is in none until the test calls `world.start`.
struct Stage {
    explicit Stage(const DeviceSetup& setup = {}, std::unique_ptr<platform::Network> network = nullptr)
        : device(setup, std::move(network)), world(device) {}

    runtime::World::Outcome run(int frames = 1) {
        auto outcome = runtime::World::Outcome::running;
        for (int i = 0; i < frames; ++i) outcome = world.frame();
        return outcome;
    }

    /// Runs the frames of the press and of the release.
    void click(Vec2 on_screen) {
        device.controls().click(on_screen);
        run(2);
    }

    Device device;
    runtime::World world;
};

}  // namespace kestrelan::sim
