/*
 * Answers where things lie on the table and which pile a card belongs to, from the point of view
 * of the player `me`, and turns the referee's card lists into cards.
 */
#include "client/table/places.hpp"

#include <cassert>

#include "rules/cards/keywords.hpp"
#include "rules/turn/choices.hpp"
#include "runtime/world.hpp"

namespace kestrelan::client {

void seat_other_players(const runtime::World& world, int me, int highest) {
    int number = 0;
    for (Seat& seat : world.all<Seat>()) {
        // Skips this player's number: with `me` 2 and `highest` 3 the first two seats get 1 and 3,
        // and a third keeps the number it had.
        if (++number == me) ++number;
        if (number <= highest) seat.player_number = number;
    }
}

Vec2 spot(const runtime::World& world, Kind place) {
    const runtime::Object* object = world.first(place);
    assert(object);
    return object->position();
}

Vec2 buff_spot(const runtime::World& world, int player) {
    return spot(world, player == rules::hosting_player ? Kind::card_buff : Kind::card_buff_2);
}

Vec2 in_row(Vec2 start, int index, const rules::card& card) {
    // For a card 100 wide, index 2 lies 2 * (100 + 10) = 220 to the right of the start.
    return start + Vec2{index * (card.size().x + card_gap), 0};
}

Pile pile_of(const rules::card& card, int me) {
    if (card.parent_player_number == me) return card.buff_card ? Pile::own_effects : Pile::own_hand;
    if (card.on_board()) return card.is(rules::card_types::Weather) ? Pile::weather : Pile::traps;
    return card.buff_card ? Pile::other_effects : Pile::other_hand;
}

std::vector<rules::card*> cards_listed(const runtime::World& world, std::string_view list) {
    std::vector<rules::card*> cards;
    // A list that can't be parsed counts as empty.
    for (const int number : rules::parse_card_numbers(list).value_or(rules::CardNumbers{})) {
        rules::card* card = rules::card_numbered(world, number);
        if (!card) continue;
        // The last mention wins: 4, 7, 4 gives 7, 4.
        std::erase(cards, card);
        cards.push_back(card);
    }
    return cards;
}

}  // namespace kestrelan::client
