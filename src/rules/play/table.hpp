// What the referee remembers between the stages of a turn, and from one play to the next.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/cards/card.hpp"
#include "rules/turn/abilities.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::rules {

/// The points in which the two referees differ; the defaults are the current one's.
struct Rulebook {
    bool stat_duels = true;   // With the stat names, and the winner's right to play next.
    bool card_counts = true;  // With the loss of a player who has no card left.
    bool goal_wins_mid_walk = false;
};

/// The board's weather, as it bears on the current player.
struct Weather {
    runtime::Handle<card> CurrentWeatherID;
    bool WeatherAffectMe = true;

    bool brings(Keyword keyword) const { return WeatherAffectMe && CurrentWeatherID && CurrentWeatherID->has(keyword); }
    int number() const { return CurrentWeatherID->function_number(); }
};

struct Table {
    Rulebook rulebook;
    Weather weather{};
    int Force_Player = nobody;  // The winner of the last duel, until that player's turn comes.
    std::string Last_played_card_types{};
};

/// A play from its resolution to its end. Its extras are marked `ComboCard`.
struct Play {
    int player = nobody;
    runtime::Handle<player_piece> piece{};  // Goes empty when the player drops out.
    runtime::Handle<card> main_card{};
    std::vector<BoardChoice> zones{};
    runtime::Handle<card> AddStepNextCardID{};  // The card whose step rule found no next card.
    bool GotAntiTrapCard = false;
    std::optional<CardCounts> counts{};

    /// Of several entries for the card, the last.
    std::optional<Vec2> zone_chosen_for(const card& played) const;
    /// The main card and the extras, oldest first.
    std::vector<card*> played_cards(const runtime::World& world) const;
};

}  // namespace kestrelan::rules
