/*
 * Turns a window laid out in a room into a template: the window's appearance, and for each other
 * object that the box meets its appearance and its placement relative to the window. Creation sets
 * the shared window parameters, game start empties the template list, and the first begin step
 * adds one template, then removes the originals and the box.
 */
#include "ui/windows/capture_window.hpp"

#include <cassert>
#include <utility>
#include <vector>

#include "runtime/world.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::ui {
namespace {

using runtime::Object;

Appearance appearance_of(const Object& object) {
    return {object.kind(), object.sprite, object.mask};
}

Link link_between(const Object& window, const Object& part) {
    // The window's scale and alpha are divisors below, and so is the part's scale; a zero would
    // put infinities into the template.
    assert(window.image_xscale * window.image_yscale * window.image_alpha != 0);
    assert(part.image_xscale * part.image_yscale != 0);
    // A part at scale 1 in a window at scale 2 is stored with scale 0.5 and inverse scale 1.
    return {.offset = part.position() - window.position(),
            .angle = part.image_angle,
            .depth = part.depth - window.depth,
            .scale = part.scale() / window.scale(),
            .alpha = part.image_alpha / window.image_alpha,
            .inverse_scale = Vec2{1, 1} / part.scale()};
}

}  // namespace

Capture_Window::Capture_Window(runtime::World& world, Windows& windows)
    : Object(world, Kind::Capture_Window, SpriteId::blank), windows_(windows) {
    visible = false;
}

void Capture_Window::create() {
    const Vec2 centre = world().room_size() / 2;
    // Assigns the whole struct, so every parameter not named here returns to its default.
    windows_.parameters = {.Windows_Time = 1, .Windows_End_X = centre.x, .Windows_End_Y = centre.y};
}

void Capture_Window::game_start() {
    windows_.templates.clear();
}

void Capture_Window::begin_step() {
    if (auto* window = world().all<parent_Window>().find([&](const Object& other) { return meets(other); })) {
        capture(*window);
    } else {
        world().show_message("Can't find window parent!");
    }
    destroy();
}

void Capture_Window::capture(Object& window) {
    WindowTemplate layout{appearance_of(window), window.image_alpha};
    std::vector<Object*> parts;
    for (Object& other : world().all()) {
        // Leaves out every window, the captured one included, so a second window in the box is
        // neither recorded nor destroyed.
        if (&other == this || !meets(other) || dynamic_cast<parent_Window*>(&other)) continue;
        layout.slots.push_back({appearance_of(other), link_between(window, other)});
        parts.push_back(&other);
    }
    windows_.templates.push_back(std::move(layout));

    // Destroyed only after the walk over the world's objects is done and every link has been
    // measured.
    for (Object* part : parts) part->destroy();
    window.destroy();
}

}  // namespace kestrelan::ui
