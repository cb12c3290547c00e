// The whole game on one device.
#pragma once

#include <memory>

#include "app/settings.hpp"
#include "platform/device.hpp"

namespace kestrelan::app {

struct GameState;

class Game {
public:
    /// Starts in the first room.
    explicit Game(platform::Device& device, Settings settings = build_settings());
    ~Game();

    /// Runs one frame; false once the game has ended.
    bool frame();

    /// Replaced by a restart.
    GameState& state() { return *state_; }

private:
    void start();

    platform::Device& device_;
    Settings settings_;
    std::unique_ptr<GameState> state_;
};

}  // namespace kestrelan::app
