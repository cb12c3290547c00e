// Whether a game with a deck could be played to its end.
#pragma once

#include <string_view>

#include "runtime/world.hpp"

namespace kestrelan::decks {

enum class DeckLack {
    nothing,
    file,
    soundness,
    cards,       // Not a single copy of any card.
    stat_names,  // It has stat cards, but no stat to choose for them.
};

DeckLack what_deck_lacks(const platform::Files& files, std::string_view name);

/// Whether the deck lacks nothing. If it does the player is told what, unless it is the file; a damaged one is set
/// aside.
bool confirm_deck_is_playable(runtime::World& world, std::string_view name);

}  // namespace kestrelan::decks
