// The game room's mood buttons, with which either player changes the music of both.
#pragma once

#include "frontend/sound/music_controller.hpp"
#include "net/engine.hpp"
#include "ui/widgets/button.hpp"

namespace kestrelan::frontend {

/// One of `happy`, `fun`, `troubled` and `evil`; dimmed unless its mood is the one in force.
class mood_parent final : public ui::Button {
public:
    mood_parent(runtime::World& world, net::Engine& engine, Mood mood);

    void step() override;

private:
    void pressed() override;

    net::Engine& engine_;
    Mood SetMood;
};

/// Copies the shared mood into the music controller.
class get_music_mode final : public runtime::Object {
public:
    get_music_mode(runtime::World& world, const net::Engine& engine);

    void step() override;

private:
    const net::Engine& engine_;
};

}  // namespace kestrelan::frontend
