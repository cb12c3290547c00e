// The places of the table, and which of them a card belongs on as this device sees it.
#pragma once

#include <vector>

#include "rules/cards/card.hpp"

namespace kestrelan::client {

/// The hand of another player: `card_place_2`, and in the earlier client also `card_place_3` and `card_place_4`.
class Seat final : public runtime::Object {
public:
    Seat(runtime::World& world, Kind kind) : Object(world, kind) {}

    int player_number = rules::nobody;
};

/// Gives the numbers from 1 to `highest` that are not this player's to the seats, in order.
void seat_other_players(const runtime::World& world, int me, int highest);

/// The position of a place of the table, which the room must hold.
Vec2 spot(const runtime::World& world, Kind place);
/// Where that player's lasting effects lie, on both screens alike.
Vec2 buff_spot(const runtime::World& world, int player);

inline constexpr double card_gap = 10;
/// Where the card lies as number `index`, from 0, of the row that begins at `start`.
Vec2 in_row(Vec2 start, int index, const rules::card& card);

enum class Pile { own_hand, own_effects, weather, traps, other_effects, other_hand };
Pile pile_of(const rules::card& card, int me);

/// The cards of a card number list that this device has, each once, in the order of their last mention.
std::vector<rules::card*> cards_listed(const runtime::World& world, std::string_view list);

}  // namespace kestrelan::client
