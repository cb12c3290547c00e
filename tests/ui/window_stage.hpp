// A world whose first room holds window templates, for the tests of everything that opens a window.
#pragma once

#include <functional>

#include "runtime/world.hpp"
#include "ui/kinds.hpp"
#include "ui/transition.hpp"
#include "ui/widgets/label.hpp"
#include "ui/windows/capture_window.hpp"

namespace kestrelan::ui {

inline constexpr int half_second = steps_per_second / 2;

/// The game's windows as far as these tests need them, on a world that it does not own.
struct WindowStage {
    explicit WindowStage(runtime::World& world) : world(world) {
        define_kinds(world, windows);
        world.define<parent_Window>(Kind::exit_menu, std::ref(windows), Kind::exit_menu, SpriteId::blank);
        world.define<parent_Windows_move>(Kind::card, std::ref(windows), Kind::card, SpriteId::blank);
        world.define<Label>(Kind::exit_text, Kind::exit_text, "Exit?");
    }
    ~WindowStage() { world.clear(); }

    void capture(const Rect& box) { world.create<Capture_Window>({.at = box.corner(), .size = box.size()}, windows); }

    void lay_out_zoom_window() {
        world.create(Kind::ulv_zoom_menu, {.at = {-500, -500}});
        world.create(Kind::ulv_remove_screen, {.at = {-500, -500}});
        capture(Rect::around({-500, -500}, {10, 10}));
    }

    /// Goes through a first room that `templates` fills, and on to the main menu.
    void start(runtime::Action templates) {
        world.define_room(Room::rm_Ulv_Intro, {.populate = std::move(templates)});
        world.start();
        world.go_to(Room::rm_main_menu);
        run();
    }

    void run(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.frame();
    }

    runtime::World& world;
    Windows windows;
};

}  // namespace kestrelan::ui
