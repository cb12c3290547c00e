// What the tests of deck sharing have in common: a deck with pictures, and a match that is left to its download.
#pragma once

#include <gmock/gmock.h>

#include "decks/sharing/download_deck.hpp"
#include "support/match.hpp"

namespace kestrelan::decks {

using namespace std::literals;

/// Card 2 was removed, and card 4 has no picture.
inline support::DeckPlan woodland() {
    return support::deck({"Größe", "Tempo"},
                         {{.name = "Häschen", .values = "9,2", .picture = support::test_picture(1)},
                          {.name = "Gone", .values = "1,1", .removed = true},
                          {.name = "Лиса, \"red\"", .values = ",4", .picture = support::test_picture(3)},
                          {.name = "Plain", .values = "3,3"},
                          {.name = "鷹", .values = "5,8", .picture = support::test_picture(5)}});
}

inline download_deck* download_of(support::Player& player) {
    return player.in_game_room() ? player.world().first<download_deck>() : nullptr;
}

[[nodiscard]] inline bool run_download(support::Match& match) {
    return match.run_until([&] { return match.joiner().in_game_room() && !download_of(match.joiner()); },
                           600 * steps_per_second);
}

/// The deck files and pictures on a device, with their contents.
inline std::map<std::string, std::string> deck_files(sim::Device& device) {
    std::map<std::string, std::string> files;
    for (const auto& [name, content] : device.files().contents) {
        const bool of_a_deck = name.find(".png") != name.npos || name.ends_with(".txt") ||
                               (name.starts_with("deck") && name != "decks_db.gdb");
        if (of_a_deck && !name.starts_with('/')) files.emplace(name, content);
    }
    return files;
}

}  // namespace kestrelan::decks
