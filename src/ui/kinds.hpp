// The kinds that the screen framework creates by number.
#pragma once

#include "ui/windows/windows.hpp"

namespace kestrelan::ui {

/// The transition with its zoom windows and holes, and decorations.
void define_kinds(runtime::World& world, Windows& windows);

}  // namespace kestrelan::ui
