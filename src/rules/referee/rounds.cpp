#include "rules/referee/rounds.hpp"

#include <algorithm>
#include <utility>

#include "rules/cards/card.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::rules {
namespace {

// Beyond these the watch starts again, so a game too varied for them goes on as it would without the watch.
constexpr std::size_t most_tables = 256;
constexpr std::size_t most_courses = 64;  // From one table.

bool starts_with(const std::vector<tabledb::RecordId>& draws, const std::vector<tabledb::RecordId>& start) {
    return draws.size() >= start.size() && std::equal(start.begin(), start.end(), draws.begin());
}

}  // namespace

TableView view_of_table(const runtime::World& world, const Table& table, int player_at_turn) {
    TableView view;
    view.player_at_turn = player_at_turn;
    view.Force_Player = table.Force_Player;
    view.Last_played_card_types = table.Last_played_card_types;
    for (const card& in_play : world.all<card>()) view.cards.push_back(in_play.rule_state());
    if (const auto* deck = world.first<DB>()) {
        for (const CardRecord& record : deck_cards(deck->deck)) {
            view.piles.push_back({record.id, record.indeck, record.onside, record.first_player, record.second_player});
        }
    }
    for (const player_piece& piece : world.all<player_piece>()) {
        view.pieces.push_back({piece.my_player_number, piece.position(), piece.ReducedTurn});
    }
    return view;
}

bool leaves_nothing_to_choose(const runtime::World& world, const player_piece& piece) {
    const int player = piece.my_player_number;
    const auto asks_for_more = [](const card& played) {
        return played.has(keyword::choose_stats_number) || played.has(keyword::choose_board_piece_to_set_trap) ||
               played.has(keyword::choose_board_piece_to_skip_player_turn) ||
               played.has(keyword::rule_place_extra_card) || played.has(keyword::rule_place_all_cards);
    };
    // A stat card on the table would meet the card in a duel over the stat that the player picks.
    const bool duel_waits = world.all<card>().find(
        [](const card& lying) { return lying.buff_card && lying.has(keyword::choose_stats_number); });
    const auto hand =
        std::ranges::count_if(world.all<card>(), [&](const card& held) { return held.in_hand_of(player); });
    const card* played = card_numbered(world, piece.SelectedCardNumber);
    return hand == 1 && played && played->in_hand_of(player) && !asks_for_more(*played) && !duel_waits &&
           piece.SelectedCardNumberExtras.empty();
}

void Rounds::note_draw(const ShuffledDraw& draw) {
    if (draw.wanted != 1) return note_chance();
    Draws could_be = draw.could_be;
    std::ranges::sort(could_be);
    could_be_.emplace(draws_, std::move(could_be));
    draws_.push_back(draw.drawn);
}

bool Rounds::come_round(const TableView& table) {
    if (open_ || met_.size() >= most_tables) forget();
    std::size_t now = meet(table);
    if (turn_began_at_ && !record_turn(now)) {
        forget();
        now = meet(table);
    }
    turn_began_at_ = now;
    draws_.clear();
    could_be_.clear();
    return nothing_new_from(now);
}

std::size_t Rounds::meet(const TableView& table) {
    const auto found = std::ranges::find(met_, table, &Met::table);
    if (found != met_.end()) return std::size_t(found - met_.begin());
    met_.push_back({table});
    return met_.size() - 1;
}

/// False when the turn went otherwise than one from the same table with the same draws: something that the watch does
/// not see took a part, so it can prove nothing.
bool Rounds::record_turn(std::size_t ended_at) {
    Met& began = met_[*turn_began_at_];
    for (const auto& [drawn, could_be] : could_be_) {
        const auto [known, fresh] = began.could_be.try_emplace(drawn, could_be);
        if (!fresh && known->second != could_be) return false;
    }
    const auto [known, fresh] = began.led_to.try_emplace(draws_, ended_at);
    return (fresh || known->second == ended_at) && began.led_to.size() <= most_courses;
}

/// Whether each draw met from this table has been seen to take every record that it could.
bool Rounds::explored(const Met& met) const {
    for (const auto& [drawn, could_be] : met.could_be) {
        for (const tabledb::RecordId record : could_be) {
            Draws course = drawn;
            course.push_back(record);
            const auto next = met.led_to.lower_bound(course);
            if (next == met.led_to.end() || !starts_with(next->first, course)) return false;
        }
    }
    return !met.led_to.empty();
}

bool Rounds::nothing_new_from(std::size_t table) const {
    std::vector<char> reached(met_.size());
    std::vector<std::size_t> to_visit{table};
    reached[table] = 1;
    while (!to_visit.empty()) {
        const Met& met = met_[to_visit.back()];
        to_visit.pop_back();
        if (!explored(met)) return false;
        for (const auto& [drawn, next] : met.led_to) {
            if (!std::exchange(reached[next], 1)) to_visit.push_back(next);
        }
    }
    return true;
}

void Rounds::forget() {
    met_.clear();
    turn_began_at_.reset();
    open_ = false;
}

}  // namespace kestrelan::rules
