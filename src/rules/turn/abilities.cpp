/*
 * Writes the outcome of a play as blank-separated tokens in one string and reads it back. Each
 * value is run on to its token, so reading means finding the entry that contains the token and
 * taking what follows. The duel, the counts and the permission to share a place are parsed
 * independently: a malformed one is left out without losing the others.
 */
#include "rules/turn/abilities.hpp"

#include <algorithm>
#include <limits>

#include "runtime/text.hpp"

namespace kestrelan::rules {
namespace {

using Tokens = std::vector<std::string_view>;

constexpr std::string_view winner_token = "winner";
constexpr std::string_view defence_token = "existingvalue";
constexpr std::string_view attack_token = "myvalue";
constexpr std::string_view stat_token = "statname";
constexpr std::string_view duel_token = "animate_as_round_done";
constexpr std::string_view others_place_token = "use_others_place";
constexpr std::string_view first_count_token = "firstplayer";
constexpr std::string_view second_count_token = "secondplayer";

void append(std::string& tokens, std::string_view token, std::string_view value = "") {
    tokens.append(" ").append(token).append(value);
}

/// What is run on to the token; "" when the token is missing.
std::string_view value_of(const Tokens& tokens, std::string_view token) {
    const auto found = list_search(tokens, token);
    // For the entry "winner2" and the token "winner" this gives "2".
    return found ? found->substr(found->find(token) + token.size()) : "";
}

std::optional<int> whole_value_of(const Tokens& tokens, std::string_view token) {
    return runtime::parse_whole(value_of(tokens, token), 0, std::numeric_limits<int>::max());
}

std::optional<DuelOutcome> duel_in(const Tokens& tokens, std::string_view stat) {
    const auto winner = whole_value_of(tokens, winner_token);
    const auto attack = runtime::parse_number(value_of(tokens, attack_token));
    const auto defence = runtime::parse_number(value_of(tokens, defence_token));
    // A duel needs all three numbers and its closing token; the stat is not required and stays
    // empty when its token is missing.
    if (!list_search(tokens, duel_token) || !winner || !attack || !defence) return std::nullopt;
    return DuelOutcome{*winner, runtime::replace_all(std::string(stat), "_", " "), *attack, *defence};
}

std::optional<CardCounts> counts_in(const Tokens& tokens) {
    const auto first = whole_value_of(tokens, first_count_token);
    const auto second = whole_value_of(tokens, second_count_token);
    if (!first || !second) return std::nullopt;
    return CardCounts{*first, *second};
}

}  // namespace

void append_duel(std::string& tokens, const DuelOutcome& duel) {
    append(tokens, winner_token, std::to_string(duel.winner));
    append(tokens, defence_token, runtime::number_text(duel.defence));
    append(tokens, attack_token, runtime::number_text(duel.attack));
    // The parser splits at blanks, so "top speed" has to travel as "statnametop_speed"; `duel_in`
    // turns the underscore back.
    append(tokens, stat_token, runtime::replace_all(duel.stat, " ", "_"));
    append(tokens, duel_token);
}

void append_use_others_place(std::string& tokens) {
    // It joins whatever stands last in the string, so it must not directly follow a number, or it
    // would be read as part of that value. After a duel the last token is `animate_as_round_done`,
    // which carries none.
    tokens += others_place_token;  // The one token that travels without a blank before it.
}

void append_counts(std::string& tokens, const CardCounts& counts) {
    append(tokens, first_count_token, std::to_string(counts.P1CardCount));
    append(tokens, second_count_token, std::to_string(counts.P2CardCount));
}

Abilities parse_abilities(std::string_view text) {
    // A player names the stats, so those tokens are kept out of the search for the others.
    Tokens stats;
    Tokens others;
    // A stat called "firstplayer9" travels as "statnamefirstplayer9"; among the other tokens it
    // would be found as a count of 9.
    for (const std::string_view token : runtime::split(text, ' ')) {
        (token.starts_with(stat_token) ? stats : others).push_back(token);
    }
    return {duel_in(others, value_of(stats, stat_token)), list_search(others, others_place_token).has_value(),
            counts_in(others)};
}

// Matches a part of an entry, not the whole. The view returned points into the caller's text and
// lives no longer than that.
std::optional<std::string_view> list_search(const std::vector<std::string_view>& list, std::string_view key) {
    const auto found =
        std::ranges::find_if(list, [&](std::string_view entry) { return runtime::contains(entry, key); });
    return found != list.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace kestrelan::rules
