/*
 * Answers whether a press is already claimed, by looking at which objects exist now and what lies
 * under the pointer. Nothing is remembered between calls, so each answer holds only for the moment
 * of asking.
 */
#include "ui/gates.hpp"

#include <algorithm>

#include "runtime/world.hpp"
#include "ui/transition.hpp"

namespace kestrelan::ui {

// Tries the kinds in the given order and stops at the first object that contains the pointer. An
// empty list gives false.
bool pointer_is_on(runtime::World& world, std::initializer_list<Kind> kinds) {
    const Vec2 pointer = world.input().pointer().position;
    return std::ranges::any_of(kinds, [&](Kind kind) {
        return world.all(kind).find([&](const runtime::Object& object) { return object.contains(pointer); }) != nullptr;
    });
}

bool in_transition(const runtime::World& world) {
    return world.exists(Kind::ulv_goto_room);
}

bool override_topmenus(const runtime::World& world) {
    return world.exists(Kind::remove_deck_menu) || world.exists(Kind::exit_menu) || world.exists(Kind::winner) ||
           world.exists(Kind::loser);
}

bool override_exitmenu(const runtime::World& world) {
    return world.exists(Kind::exit_menu);
}

bool override_popuptext(const runtime::World& world) {
    // A press that starts a transition has reached its control, whose bubble must not go into the zoom's picture.
    const auto* transition = world.first<ulv_goto_room>();
    // An existing transition is not enough: while it is still in its leaving phase the answer
    // stays false, although in_transition is already true.
    return override_topmenus(world) || (transition && transition->has_left());
}

bool override_swipe(runtime::World& world) {
    return pointer_is_on(world,
                         {Kind::turn_done, Kind::your_cards, Kind::toggle_players, Kind::show_board, Kind::card});
}

bool override_take_photo(runtime::World& world) {
    return pointer_is_on(world, {Kind::take_photo, Kind::flip_left, Kind::flip_right, Kind::cut_image});
}

}  // namespace kestrelan::ui
