// Cards on their way from the host's deck into play, and back.
#pragma once

#include <vector>

#include "rules/cards/card.hpp"
#include "rules/deck/deck_file.hpp"
#include "rules/turn/abilities.hpp"

namespace kestrelan::rules {

/// Brings one card into play for each row. With `weather_instant`, weather is marked to go to the board at once.
void add_cards(runtime::World& world, const std::vector<CardRecord>& rows, int owner, bool weather_instant);

/// Tops the player's hand up: at the `start` of a turn a hand that is not empty only with `top_up`.
void server_give_player_cards(runtime::World& world, int player, bool start, bool top_up);

/// Onto a side pile, and out of play on both devices.
void put_back(card& played, int new_owner = nobody);
/// Puts back the weather that lies on the board, and lays this card there.
void make_board_weather(card& weather);

/// Hand, lasting effects and both piles; the cards of a duel already count for its winner.
CardCounts count_cards(runtime::World& world);
/// Whether the player holds a card, or could draw one.
bool has_cards_to_play(runtime::World& world, int player);

}  // namespace kestrelan::rules
