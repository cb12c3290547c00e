// Everything that lasts from a start of the game to its end or its restart.
#pragma once

#include "app/settings.hpp"
#include "rules/deck/deck_selection.hpp"
#include "runtime/world.hpp"

namespace kestrelan::app {

/// The world, and what each layer keeps outside its objects. Objects are handed the members that they need.
struct GameState {
    /// Defines the kinds and lays out the rooms, but enters none.
    GameState(platform::Device& device, Settings settings);
    ~GameState();

    Settings settings;
    runtime::World world;
    rules::DeckSelection deck_selection;
};

}  // namespace kestrelan::app
