// Decks for tests, written straight into a device's files.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::support {

/// `{"Hare", "9,2"}` is a stat card.
struct CardPlan {
    std::string name{};
    std::string values{};
    std::string type = "Walk";
    std::string function = "choose_stats_number";
    int steps = 0;
    int copies = 1;
    std::optional<Image> picture{};
    bool removed = false;  // Leaves a gap in the ids, which otherwise run from 1 in the order of the cards.
};

struct DeckPlan {
    std::vector<std::string> stats{};
    std::vector<CardPlan> cards{};
    std::string name = "Test deck";
    std::string tag = "TESTDECK";
};

inline DeckPlan deck(std::vector<std::string> stats, std::vector<CardPlan> cards) {
    return {std::move(stats), std::move(cards)};
}

/// A card of the board game.
inline CardPlan board_card(std::string name, std::string type, std::string function, int steps = 0, int copies = 1) {
    return {std::move(name), "", std::move(type), std::move(function), steps, copies};
}

/// Noise that differs with the seed, so its PNG takes about three bytes a pixel.
Image test_picture(int seed, int width = 33, int height = 45);

/// The tables of the deck's file.
tabledb::Database deck_tables(const DeckPlan& plan);

/// Writes the deck's file and pictures and appends it to the deck list; answers the file's name, "deck1.gdb" at first.
std::string install_deck(platform::Device& device, const DeckPlan& plan);

}  // namespace kestrelan::support
