// The tokens of `AllowSpecialAbilities`, in which the referee tells both devices how a play went.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/turn/players.hpp"

namespace kestrelan::rules {

struct DuelOutcome {
    int winner = nobody;
    std::string stat{};
    double attack = 0;   // The played card's value.
    double defence = 0;  // That of the card on the table, one more when it is its own stat.

    friend bool operator==(const DuelOutcome&, const DuelOutcome&) = default;
};

struct CardCounts {
    int P1CardCount = 0;
    int P2CardCount = 0;

    int of(int player) const { return player == hosting_player ? P1CardCount : P2CardCount; }

    friend bool operator==(const CardCounts&, const CardCounts&) = default;
};

struct Abilities {
    std::optional<DuelOutcome> duel{};  // The first, should a play have met several defenders.
    bool use_others_place = false;      // The piece may step onto a place where another one stands.
    std::optional<CardCounts> counts{};

    friend bool operator==(const Abilities&, const Abilities&) = default;
};

void append_duel(std::string& tokens, const DuelOutcome& duel);
void append_use_others_place(std::string& tokens);
void append_counts(std::string& tokens, const CardCounts& counts);

/// Leaves out what is missing or malformed.
Abilities parse_abilities(std::string_view tokens);

/// The first entry that holds the key.
std::optional<std::string_view> list_search(const std::vector<std::string_view>& list, std::string_view key);

}  // namespace kestrelan::rules
