/*
 * Keeps the host's cards as counts in the deck's records and moves copies between draw pile, play
 * and side pile. DB loads the deck and has query_cards deal it; query_cards reaches the database
 * through the DB object in the world, so its queries need one there. A draw lowers indeck, a card
 * put back raises onside, and an empty draw pile takes its side pile in again. Ownership lies on
 * whole records, so the copies of one record change hands together.
 */
#include "rules/deck/game_deck.hpp"

#include <algorithm>
#include <cassert>
#include <numeric>
#include <utility>

#include "rules/cards/keywords.hpp"
#include "rules/turn/players.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

constexpr std::string_view played_deck_file = "db_played.gdb";
constexpr int shuffle_priority = 10;

std::string mark_of(int player) {
    return player == hosting_player ? "first_player" : "second_player";
}

int copies_in(const std::vector<CardRecord>& records, int CardRecord::*pile) {
    return std::accumulate(records.begin(), records.end(), 0,
                           [pile](int sum, const CardRecord& record) { return sum + record.*pile; });
}

}  // namespace

DB::DB(runtime::World& world, net::Engine& engine, DeckSelection& selection)
    : Object(world, Kind::DB), deck(tabledb::db_init(world)), engine_(engine), selection_(selection) {}

void DB::save() const {
    if (!tabledb::db_save(deck, world().files(), played_deck_file)) {
        world().log("Could not save " + std::string(played_deck_file));
    }
}

void DB::create() {
    if (!engine_.zelt_isServer()) return destroy();
    // Set after the check for the host, so a DB that removes itself on the other device saves
    // nothing in destroyed().
    opened_ = true;
    // A missing or damaged deck leaves two empty tables, so later queries find no cards instead of
    // no table.
    if (!load()) return create_deck_tables(deck);

    selection_.DBFilenameTagID = deck_data_id(deck, tag_row);
    selection_.DBFilenameTag = deck_data(deck, tag_row);
    if (auto* piles = world().first<query_cards>()) piles->deal();
}

void DB::destroyed() {
    if (opened_ && !world().in_first_room()) save();
}

bool DB::load() {
    const tabledb::LoadResult result = load_deck(deck, world().files(), selection_.DeckFilename);
    if (result == tabledb::LoadResult::damaged) {
        world().show_error("The deck file " + selection_.DeckFilename + " is damaged.", false);
    }
    return result == tabledb::LoadResult::loaded;
}

// Of the three queries query_start alone shuffles. Draws select through it, so the pile comes in a
// new random order each time and no order is stored.
query_cards::query_cards(runtime::World& world, net::Engine& engine, DeckSelection& selection)
    : Object(world, Kind::query_cards),
      engine_(engine),
      selection_(selection),
      query_start(tabledb::db_query_select(cards_table).db_cl_sort(tabledb::random_order)),
      query_putback(tabledb::db_query_select(cards_table)),
      query_addback(tabledb::db_query_select(cards_table)) {}

void query_cards::deal() {
    const std::vector<CardRecord> records = select(query_start.db_cl_where(nullptr, "", ""));
    // A double, so the half of an odd total is not rounded down. Records with 2, 3 and 1 copies,
    // in this order, have a half of 3: the first two go to the host, as 0 and 2 are below it, and
    // the third, at 5, to the other player.
    const double half = copies_in(records, &CardRecord::indeck) * 0.5;
    int dealt = 0;
    for (const CardRecord& record : records) {
        give_to(record.id, dealt < half ? hosting_player : joining_player);
        dealt += record.indeck;
    }
}

std::vector<CardRecord> query_cards::draw_cards(int player, int WantNumberOfCards) {
    refill_if_empty(player);
    std::vector<CardRecord> drawn = pick(draw_pile(player), WantNumberOfCards);
    // A record drawn twice from 3 copies comes as entries with 2 and then 1 left. Written in this
    // order, the last one leaves the right count.
    for (const CardRecord& copy : drawn) deck().db_record_update(cards_table, copy.id, "indeck", copy.indeck);
    refill_if_empty(player);
    return drawn;
}

void query_cards::put_back(tabledb::RecordId PutBackCardID, int NewCardOwner) {
    for (const CardRecord& found : select(query_putback.db_cl_only(std::vector{PutBackCardID}))) {
        deck().db_record_update(cards_table, found.id, "onside", found.onside + 1);
        if (NewCardOwner != nobody) give_to(found.id, NewCardOwner);
    }
}

int query_cards::count(int player) {
    const std::vector<CardRecord> records = records_of(player);
    return copies_in(records, &CardRecord::indeck) + copies_in(records, &CardRecord::onside);
}

bool query_cards::holds_hand_card(int player) {
    return std::ranges::any_of(records_of(player), [](const CardRecord& record) {
        return record.type != card_types::Weather && record.indeck + record.onside > 0;
    });
}

std::string query_cards::stat_names() {
    selection_.DBStatsID = deck_data_id(deck(), stats_row);
    return deck_data(deck(), stats_row);
}

void query_cards::create() {
    if (!engine_.zelt_isServer()) destroy();
}

tabledb::Database& query_cards::deck() {
    DB* open = world().first<DB>();
    assert(open);
    return open->deck;
}

std::vector<CardRecord> query_cards::select(const tabledb::Query& query) {
    const tabledb::Grid rows = tabledb::db_query_exec(deck(), query, world().random()).rows;
    std::vector<CardRecord> records(rows.size());
    std::ranges::transform(rows, records.begin(), CardRecord::from_row);
    return records;
}

std::vector<CardRecord> query_cards::draw_pile(int player) {
    return select(query_start.db_cl_where(tabledb::db_op_gt, "indeck," + mark_of(player), "0,0"));
}

std::vector<CardRecord> query_cards::records_of(int player) {
    return select(query_start.db_cl_where(tabledb::db_op_gt, mark_of(player), "0"));
}

std::vector<CardRecord> query_cards::pick(const std::vector<CardRecord>& pile, int wanted) {
    const int available = copies_in(pile, &CardRecord::indeck);
    std::vector<CardRecord> drawn;
    const auto filled = [&] { return int(drawn.size()); };

    ShuffledDraw shuffled{.wanted = wanted};
    // Listed before the draw, which may set newWeatherCard itself and would then shut out weather
    // that could have come first.
    for (const CardRecord& record : pile) {
        if (record.type != card_types::Weather || !newWeatherCard) shuffled.could_be.push_back(record.id);
    }

    for (CardRecord record : pile) {
        if (filled() >= wanted) break;
        const bool is_weather = record.type == card_types::Weather;
        // exchange sets the flag and returns its former value, so the first weather is taken and
        // further weather skipped, in this draw and in later ones until the flag is cleared.
        if (is_weather && std::exchange(newWeatherCard, true)) continue;

        --record.indeck;
        drawn.push_back(record);
        // Each row that is still free gives the record a chance of another copy.
        for (int chances = is_weather ? 0 : wanted - filled(); chances > 0 && record.indeck > 0; --chances) {
            // One hit in as many as there are copies left in the pile. With 3 wanted of 10, the
            // first record, unless it is weather, has two chances of another copy: 1 in 9, and
            // after a hit 1 in 8. The record's own next copy is among those left, so the upper
            // bound never falls below 1.
            if (world().random().whole(1, available - filled()) != 1) continue;
            --record.indeck;
            drawn.push_back(record);
        }
    }
    if (!drawn.empty()) {
        shuffled.drawn = drawn.front().id;
        shuffled_draws.push_back(std::move(shuffled));
    }
    return drawn;
}

void query_cards::refill_if_empty(int player) {
    if (!draw_pile(player).empty()) return;
    world().log("DECK IS EMPTY!");

    const auto side_pile = select(query_addback.db_cl_where(tabledb::db_op_gt, "onside," + mark_of(player), "0,0"));
    if (side_pile.empty()) return world().log("NO SIDE CARDS EXISTS!!!");

    world().log("REFILL DECK WITH SIDE CARDS");
    world().audio().play(SoundId::card_shuffle, shuffle_priority);
    for (const CardRecord& record : side_pile) {
        deck().db_record_update(cards_table, record.id, "indeck", record.indeck + record.onside);
        deck().db_record_update(cards_table, record.id, "onside", 0);
    }
}

// One mark is set and the other cleared, so the record does not end up with both players. mark_of
// takes anyone but the host for the second player, which is why put_back keeps nobody away from
// here.
void query_cards::give_to(tabledb::RecordId record, int player) {
    deck().db_record_update(cards_table, record, mark_of(player), 1);
    deck().db_record_update(cards_table, record, mark_of(opponent_of(player)), 0);
}

}  // namespace kestrelan::rules
