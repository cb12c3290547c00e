/*
 * Turns records of the host's deck into card objects, and counts them back in when they leave
 * play. A top-up asks query_cards for as many copies as the hand lacks, makes a card of each and
 * repeats until the hand is full or the deck gives nothing. A copy is thus either counted in a
 * pile or in play as a card, and a player's card count adds up both.
 */
#include "rules/deck/dealing.hpp"

#include <algorithm>
#include <cassert>

#include "rules/deck/game_deck.hpp"
#include "rules/turn/choices.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

// The size of a hand at the start of a turn, and at its end.
constexpr int StartCards = 1;
constexpr int Endcards = 1;

constexpr Vec2 out_of_sight{-1000, -1000};

query_cards& piles(const runtime::World& world) {
    auto* found = world.first<query_cards>();
    assert(found && "a room with a referee holds the deck as well");
    return *found;
}

int unused_card_number(runtime::World& world) {
    int number = 0;
    do {
        number = world.random().whole(0, highest_card_number);
    } while (card_numbered(world, number));
    return number;
}

int hand_size(const runtime::World& world, int player) {
    return int(std::ranges::count_if(world.all<card>(),
                                     [&](const card& held) { return held.in_hand_of(player) && !held.InstantUse; }));
}

// new_owner goes before the present owner: a card of player 1 that player 2 has won counts for 2
// and no longer for 1.
int cards_of(const runtime::World& world, int player) {
    const auto counts = [&](const card& in_play) {
        return (in_play.new_owner != nobody ? in_play.new_owner : in_play.parent_player_number) == player;
    };
    return int(std::ranges::count_if(world.all<card>(), counts)) + piles(world).count(player);
}

void add_card(runtime::World& world, const CardRecord& record, int owner, bool weather_instant) {
    const int number = unused_card_number(world);
    auto& added = static_cast<card&>(*world.create(Kind::card, {out_of_sight}));
    added.CardIdNumber = number;
    added.parent_player_number = owner;
    added.CardDBID = record.id;
    added.CardText = record.name;
    added.CardType = record.type;
    added.CardDesc = added.CardDesc_data = record.desc;
    added.CardFunction = record.function;
    added.CardSteps = record.steps;
    added.InstantUse = weather_instant && added.is(card_types::Weather);
    added.ThisCardIsNew = !added.InstantUse;
    added.publish();
    world.log("Create Card: " + added.CardText + " for player " + std::to_string(owner));
}

}  // namespace

void add_cards(runtime::World& world, const std::vector<CardRecord>& rows, int owner, bool weather_instant) {
    for (const CardRecord& record : rows) {
        if (record.id != tabledb::no_record) add_card(world, record, owner, weather_instant);
    }
}

void server_give_player_cards(runtime::World& world, int player, bool start, bool top_up) {
    query_cards& deck = piles(world);
    deck.newWeatherCard = false;
    if (start && !top_up && hand_size(world, player) > 0) return;

    const auto missing = [&] { return (start ? StartCards : Endcards) - hand_size(world, player); };
    // Instant weather is not counted in the hand, so one round may not be enough. With an empty
    // hand and one card wanted, a first draw of weather leaves missing() at 1. newWeatherCard is
    // then set, so the second draw passes over weather and brings a card for the hand, or nothing,
    // which ends the loop.
    while (missing() > 0) {
        const std::vector<CardRecord> drawn = deck.draw_cards(player, missing());
        if (drawn.empty()) return world.log("No cards in deck!");
        world.log("Player " + std::to_string(player) + " now got " + std::to_string(missing()) + " new cards.");
        add_cards(world, drawn, player, true);
    }
}

void put_back(card& played, int new_owner) {
    piles(played.world()).put_back(played.CardDBID, new_owner);
    played.mp_unsync();
    played.destroy();
}

void make_board_weather(card& weather) {
    while (card* earlier = board_weather(weather.world())) put_back(*earlier);
    // Follows the loop, since board_weather could otherwise find this card and have it put back at
    // once.
    weather.parent_player_number = the_board;
    weather.InstantUse = false;
    weather.publish();
}

CardCounts count_cards(runtime::World& world) {
    return {cards_of(world, hosting_player), cards_of(world, joining_player)};
}

// Weather left in the piles does not count, but the side pile does, because an empty draw pile is
// refilled from it.
bool has_cards_to_play(runtime::World& world, int player) {
    return hand_size(world, player) > 0 || piles(world).holds_hand_card(player);
}

}  // namespace kestrelan::rules
