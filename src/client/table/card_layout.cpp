/*
 * Sorts the cards into piles and brings each to its pile's spot, by flight or at once. Both public
 * passes share one visit, which finds the pile and index of every card and then lays out either
 * all of them or the late ones. Whatever is laid out is remembered with its pile, and that record
 * decides in later passes which cards are late and keeps a hand card from being dealt twice.
 */
#include "client/table/card_layout.hpp"

#include <algorithm>
#include <array>

namespace kestrelan::client {
namespace {

using rules::card;
using SoundSet = std::array<SoundId, 4>;

constexpr SoundSet flight_sounds{SoundId::card_flight_1, SoundId::card_flight_2, SoundId::card_flight_3,
                                 SoundId::card_flight_4};
constexpr SoundSet landing_sounds{SoundId::card_landing_1, SoundId::card_landing_2, SoundId::card_landing_3,
                                  SoundId::card_landing_4};

/// An action that plays one of the set.
runtime::Action playsound(runtime::World& world, const SoundSet& sounds) {
    // Drawn once, when the action is made; running the action only plays it.
    const SoundId sound = sounds[std::size_t(world.random().whole(0, int(sounds.size()) - 1))];
    return [&world, sound] { world.audio().play(sound, 1); };
}

bool pass_is_coming(rules::Status status) {
    using enum rules::Status;
    return status == GiveNewCards || status == NoMoreStepsLeft || status == RefillCards;
}

}  // namespace

void CardLayout::lay_out_all(const Turn& turn) {
    visit(turn, true);
}

void CardLayout::lay_out_latecomers(const Turn& turn) {
    if (!pass_is_coming(turn.piece.status())) visit(turn, false);
}

void CardLayout::visit(const Turn& turn, bool everything) {
    int CardCounter = 0;
    int TrapCounter = 0;
    for (card& each : turn.world.all<card>()) {
        const Pile pile = pile_of(each, turn.me());
        // Cards that aren't late are counted too, so a latecomer gets its true index: behind two
        // cards of the same pile it gets 2, even if it alone is laid out.
        const int index = pile == Pile::own_hand ? CardCounter++ : pile == Pile::traps ? TrapCounter++ : 0;
        if (everything || is_late(each, pile)) lay_out(turn, each, pile, index);
    }
}

bool CardLayout::is_late(const card& card, Pile pile) const {
    // Every card is created on the other player's hand, and a copy has no owner until its numbers arrive.
    if (pile == Pile::other_hand) return false;
    const auto laid = std::ranges::find(laid_, &card, [](const Laid& entry) { return entry.card.get(); });
    // A card whose pile has changed since it was laid counts as late again, such as a hand card
    // that became a lasting effect.
    if (laid != laid_.end() && laid->pile == pile) return false;
    // What the other player has just played is on its way already.
    return pile != Pile::other_effects || !flights_.carries(card);
}

void CardLayout::lay_out(const Turn& turn, card& card, Pile pile, int index) {
    runtime::World& world = turn.world;
    switch (pile) {
        case Pile::own_effects:
            // A card that already lies there is left alone; another flight would spin it on the
            // spot.
            if (const Vec2 to = buff_spot(world, turn.me()); card.position() != to) {
                flights_.fly(card, {to, brisk(world), true, playsound(world, flight_sounds)});
            }
            break;
        case Pile::own_hand:
            // The full pass comes here as well, so without this check it would deal the whole hand
            // anew each time.
            if (is_late(card, pile)) deal(world, card, index);
            break;
        case Pile::weather: flights_.put(card, spot(world, Kind::card_weather)); break;
        case Pile::traps: flights_.put(card, in_row(spot(world, Kind::card_traps), index, card)); break;
        case Pile::other_effects:
            if (const Vec2 to = buff_spot(world, rules::opponent_of(turn.me())); card.position() != to) {
                fly_and_land(world, card, to);
            }
            // The flight above doesn't shrink the card, so its scale is set here in one go.
            card.set_scale(PutOutCardScale);
            break;
        case Pile::other_hand: fly_and_land(world, card, spot(world, Kind::card_place_2)); break;
    }
    remember(card, pile);
}

void CardLayout::deal(runtime::World& world, card& card, int index) {
    const Vec2 hand = spot(world, Kind::card_place);
    card.set_scale(1);
    // The flight needs a start away from its target: with the hand at y 900 and the other place at
    // y 200, the card starts at y 700.
    flights_.put(card, in_row(hand - Vec2{0, spot(world, Kind::card_place_2).y}, index, card));
    fly_and_land(world, card, hand);
}

void CardLayout::fly_and_land(runtime::World& world, card& card, Vec2 to) {
    flights_.fly(card, {.to = to, .timing = brisk(world), .on_finish = playsound(world, landing_sounds)});
}

void CardLayout::remember(card& card, Pile pile) {
    // Removes the card's old entry along with those whose card is gone. Each card thus has one
    // entry at most, and is_late can't find an outdated pile.
    std::erase_if(laid_, [&](const Laid& entry) { return !entry.card || entry.card.get() == &card; });
    laid_.push_back({card, pile});
}

}  // namespace kestrelan::client
