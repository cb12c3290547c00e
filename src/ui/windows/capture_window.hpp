// The box in the first room that turns the objects which it meets into a window's template.
#pragma once

#include "runtime/object.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::ui {

/// Records the template in its first begin step, and removes it and itself.
class Capture_Window final : public runtime::Object {
public:
    Capture_Window(runtime::World& world, Windows& windows);

    void create() override;
    void game_start() override;
    void begin_step() override;

private:
    void capture(Object& window);

    Windows& windows_;
};

}  // namespace kestrelan::ui
