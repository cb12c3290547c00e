/*
 * Creates a window and its parts far down the room and wraps them in one capture box. The window
 * comes first because the parts count their position and depth from it, and the box comes last
 * because it needs the bounds of them all.
 */
#include "app/rooms/window_template.hpp"

#include <algorithm>
#include <cassert>

#include "ui/windows/capture_window.hpp"

namespace kestrelan::app {
namespace {

constexpr double template_spacing = 20000;  // More than any template is high.

runtime::Object& place(runtime::World& world, Kind kind, const runtime::Placement& where) {
    runtime::Object* object = world.create(kind, where);
    assert(object && "every kind that stands in a template must be defined");
    return *object;
}

// A 10 by 10 box at (0, 0) and another at (5, -5) give a 15 by 15 box at (0, -5).
Rect around_both(const Rect& a, const Rect& b) {
    const Vec2 corner{std::min(a.x, b.x), std::min(a.y, b.y)};
    return Rect::at(corner, Vec2{std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())} - corner);
}

}  // namespace

void lay_out_template(GameState& game, Kind window, const std::vector<TemplatePart>& parts) {
    runtime::World& world = game.world;
    // The capture windows already there choose the place: the first template stands at y = 20000,
    // the next at 40000. Each call adds its capture window at the end, which moves the next one
    // on.
    const Vec2 origin{0, template_spacing * (1 + world.all(Kind::Capture_Window).count())};
    const runtime::Object& main = place(world, window, {.at = origin});

    Rect box = main.bounds();
    for (const TemplatePart& part : parts) {
        runtime::Placement where = part.where;
        where.at = origin + where.at;
        where.depth = main.depth + where.depth.value_or(-1);
        box = around_both(box, place(world, part.kind, where).bounds());
    }
    box = box.inset({-1, -1});  // An object without a sprite is a point, which must lie inside.
    world.create<ui::Capture_Window>({.at = box.corner(), .size = box.size()}, game.windows);
}

void lay_out_zoom_templates(GameState& game) {
    for (const Kind window : {Kind::ulv_zoom_menu, Kind::ulv_zoom_intro}) {
        lay_out_template(game, window, {{Kind::ulv_remove_screen}});
    }
}

}  // namespace kestrelan::app
