// The kinds of the rules, which rooms, window templates and the sync layer create by number.
#pragma once

#include "net/engine.hpp"
#include "rules/deck/deck_selection.hpp"
#include "rules/globals.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::rules {

void define_kinds(runtime::World& world, net::Engine& engine, ui::Windows& windows, DeckSelection& selection,
                  Globals& globals);

}  // namespace kestrelan::rules
