// The questions that a press handler asks first; true means that the press is not for it.
#pragma once

#include <initializer_list>

#include "runtime/object.hpp"

namespace kestrelan::ui {

/// Whether the pointer lies on an object of one of these kinds.
bool pointer_is_on(runtime::World& world, std::initializer_list<Kind> kinds);

/// The player still sees the room that they left, so a double click must not reach what lies hidden under it.
bool in_transition(const runtime::World& world);
/// A confirmation, the exit window or a result window lies over the screen.
bool override_topmenus(const runtime::World& world);
/// The exit window lies over everything else.
bool override_exitmenu(const runtime::World& world);
/// The tutorial's bubbles stay while a window lies over them, or while the room that was left still covers them.
bool override_popuptext(const runtime::World& world);
/// The pointer is on a card or on one of the game room's buttons.
bool override_swipe(runtime::World& world);
/// The pointer is on one of the photo tool's buttons that leave the picture in place.
bool override_take_photo(runtime::World& world);

}  // namespace kestrelan::ui
