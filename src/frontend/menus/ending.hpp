// The windows through which the program ends: the exit window, the winner's and the loser's.
#pragma once

#include "ui/windows/windows.hpp"

namespace kestrelan::frontend {

/// One in every room: opens the exit window on Escape or a phone's Back key, and keeps the background drifting.
class exit_key final : public runtime::Object {
public:
    exit_key(runtime::World& world, ui::Windows& windows);

    void key_pressed(Key key) override;
    void key_released(Key key) override;
    void step() override;

private:
    bool asks_to_exit(Key key) const;

    ui::Windows& windows_;
    bool pressed_in_this_room_ = false;  // The Escape that leaves a lobby must not also open the window in the menu.
};

/// Defines the three windows and their parts to the world.
void define_ending_kinds(runtime::World& world, ui::Windows& windows);

}  // namespace kestrelan::frontend
