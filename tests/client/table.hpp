// A match whose two players leave every press in the game room to the test.
#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "rules/cards/card.hpp"
#include "rules/referee/server_handler.hpp"
#include "support/match.hpp"

namespace kestrelan::client {

using support::board_card;
using support::deck;
using support::Player;

class Table : public testing::Test {
protected:
    /// Runs until both devices show both pieces.
    void sit_down(const support::DeckPlan& plan);

    Player& host() { return match->host(); }
    Player& joiner() { return match->joiner(); }

    /// Throws when the condition doesn't come true.
    void await(const std::function<bool()>& condition);
    /// Until the referee has acknowledged that status to the player.
    void await(Player& player, rules::Status status);

    /// Waits for the stat's zone to come to rest, and presses it.
    void pick(Player& player, std::string_view label);
    /// These also wait for a move of the camera to end.
    void press(Player& player, std::string_view caption);
    void click(Player& player, Vec2 in_room);

    std::optional<support::Match> match;
};

rules::player_piece& piece(Player& player);
rules::server_handler& referee(Player& player);
/// The oldest card of that device which the player holds.
rules::card* hand_card(Player& device, int player);

/// So many cards with the same stats: whoever attacks with another stat than the defender's wins.
support::DeckPlan equal_cards(std::vector<std::string> stats, const std::string& values, int count = 6);
/// The same for the board.
support::DeckPlan equal_walks(int steps, const std::string& function = "");

}  // namespace kestrelan::client
