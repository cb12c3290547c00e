/*
 * Lays out all cards from scratch and lets played cards drift to where they are shown. A card's
 * pile names a place of the table, and a counter for each place turns it into a slot, so the order
 * of the world's cards is their order in a row. The trap choice lifts a card and tells whether it
 * bears one of the trap keywords.
 */
#include "client/earlier/client_handler_old.hpp"

#include <map>

#include "client/table/motion.hpp"
#include "client/table/places.hpp"
#include "rules/cards/keywords.hpp"

namespace kestrelan::client {
namespace {

using rules::card;

constexpr int most_players = 4;
constexpr double new_card_rise = 10;
constexpr double played_card_rise = 30;

/// Hands out the positions of the rows and columns that begin at the places of the table.
class Rows {
public:
    explicit Rows(const runtime::World& world) : world_(world) {}

    // Each call takes a slot: the first card at a place gets 0, the next 1.
    Vec2 next_in_row(Kind place, const card& card) { return in_row(spot(world_, place), counters_[place]++, card); }
    Vec2 next_in_column(Kind place, const card& card) {
        // For cards 100 high, the third one lies 2 * (100 + card_gap) below the place.
        return spot(world_, place) + Vec2{0, counters_[place]++ * (card.size().y + card_gap)};
    }

private:
    const runtime::World& world_;
    // A place not asked for before starts at 0, since the map value-initialises a new entry. Rows
    // and columns share these counters.
    std::map<Kind, int> counters_;
};

// A kind other than card_place_2 and card_place_3 is taken for the fourth seat, so pass only seats
// of the other players.
Kind buff_place_of(const Seat& seat) {
    if (seat.kind() == Kind::card_place_2) return Kind::card_buff_2;
    return seat.kind() == Kind::card_place_3 ? Kind::card_buff_3 : Kind::card_buff_4;
}

/// A card whose owner sits at no seat stays where it is.
Vec2 position_of(const Turn& turn, const card& card, Rows& rows) {
    // Null when nobody sits there under the owner's number. Such a card then takes no slot either,
    // so the others close up.
    const Seat* seat =
        turn.world.all<Seat>().find([&](const Seat& each) { return each.player_number == card.parent_player_number; });
    const bool is_new = rules::lists_card(turn.referee.NewCardsForPlayer, card.CardIdNumber);
    switch (pile_of(card, turn.me())) {
        case Pile::own_effects: return rows.next_in_row(Kind::card_buff, card);
        // A new card takes its slot like the rest and merely lies 10 higher, which sets it off
        // from the row.
        case Pile::own_hand: return rows.next_in_row(Kind::card_place, card) - Vec2{0, is_new ? new_card_rise : 0};
        // No counter here: weather cards all lie on the same spot.
        case Pile::weather: return spot(turn.world, Kind::card_weather);
        case Pile::traps: return rows.next_in_row(Kind::card_traps, card);
        case Pile::other_effects: return seat ? rows.next_in_row(buff_place_of(*seat), card) : card.position();
        case Pile::other_hand: return seat ? rows.next_in_column(seat->kind(), card) : card.position();
    }
    return card.position();
}

/// Within half a second from `earliest`; the turn waits for it.
void drift(card& card, Vec2 to, double earliest = 0) {
    runtime::Random& random = card.world().random();
    // With `earliest` at 0.5 a card sets off between 0.5 and 1 second and arrives between 1 and 2
    // seconds.
    const Timing timing{earliest + random.real(0, 0.5), random.real(0.5, 1)};
    // Set before the tweens begin. Only the vertical one carries the action that resets it, which
    // is enough because both share one timing.
    card.TweenAnimating = true;
    card.tween(card.x, glide(card.x, to.x, timing));
    card.tween(card.y, glide(card.y, to.y, timing, tween_animating_on_card(card, false)));
}

}  // namespace

bool TrapChoice::present(const Turn&, card& card) {
    // The card rises whether or not it turns out to ask for a zone.
    card.y -= played_card_rise;
    return card.has(rules::keyword::choose_board_piece_to_set_trap) ||
           card.has(rules::keyword::choose_board_piece_to_skip_player_turn);
}

std::optional<Vec2> TrapChoice::position_to_send(const rules::board_piece_zone& zone) const {
    return zone.MyParent ? std::optional(zone.position()) : std::nullopt;
}

void client_handler_old::tend_table(const Turn& turn) {
    seat_other_players(world(), turn.me(), most_players);
}

void client_handler_old::lay_out_cards(const Turn& turn) {
    // Fresh counters for every layout; kept ones would push each row further along every time.
    Rows rows(world());
    for (card& each : world().all<card>()) each.move_to(position_of(turn, each, rows));
}

void client_handler_old::show_other_play(const Turn& turn) {
    int slot = 0;  // A card that this device lacks keeps its slot.
    // A list that cannot be parsed counts as empty, and nothing drifts.
    for (const int number : rules::parse_card_numbers(turn.referee.PlayedCardsUsed).value_or(rules::CardNumbers{})) {
        if (card* played = rules::card_numbered(world(), number)) {
            drift(*played, in_row(spot(world(), Kind::card_played), slot, *played));
        }
        ++slot;
    }
}

void client_handler_old::show_own_play(const Turn& turn) {
    for (const std::string& list : {turn.referee.ComboCardsUsed, turn.referee.SpecialCardsUsed}) {
        // These rise from where they lie and set off within the first half second, so the traps
        // below, held back by 0.5, never start before them.
        for (card* used : cards_listed(world(), list)) drift(*used, used->position() - Vec2{0, played_card_rise});
    }
    Rows rows(world());
    for (card* trap : cards_listed(world(), turn.referee.TrapCardsUsed)) {
        drift(*trap, rows.next_in_row(Kind::card_traps_used, *trap), 0.5);
    }
}

}  // namespace kestrelan::client
