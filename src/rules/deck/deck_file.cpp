/*
 * Translates between the tables of a deck file and CardRecord, creates new decks and decides
 * whether a loaded one may be used. load_deck checks the name first, then hands is_sound_deck to
 * the loader as its test. Rows of the data table are found by their name, so their order does not
 * matter, while the cells of a card are read by position.
 */
#include "rules/deck/deck_file.hpp"

#include <algorithm>
#include <array>

namespace kestrelan::rules {
namespace {

using tabledb::Database;
using tabledb::LoadResult;

// from_row, values() and the fields of CardRecord follow this order, so a new column has to go
// into all of them. The id is not listed but comes first in a row, which makes name cell 1 and
// steps cell 5.
constexpr std::string_view cards_columns =
    "name|string,type|string,desc|string,function|string,steps|real,indeck|real,onside|real,first_player|real,"
    "second_player|real";
constexpr std::string_view data_columns = "name|string,desc|string";

// A number has to equal its whole part, so 2.5 steps are refused where 2 pass. Steps may go down
// to -10,000, but the counts start at 0.
bool has_sound_numbers(const tabledb::Row& row) {
    const CardRecord card = CardRecord::from_row(row);
    const auto is_whole = [](const tabledb::Value& cell) { return cell.is_text() || cell == cell.whole(); };
    const auto is_count = [](int number) { return number >= 0 && number <= max_card_number; };
    return std::ranges::all_of(row, is_whole) && card.id <= max_card_id && card.steps >= -max_card_number &&
           card.steps <= max_card_number &&
           std::ranges::all_of(std::array{card.indeck, card.onside, card.first_player, card.second_player}, is_count);
}

}  // namespace

CardRecord CardRecord::from_row(const tabledb::Row& row) {
    return {row[0].whole(), row[1].text(),  row[2].text(),  row[3].text(),  row[4].text(),
            row[5].whole(), row[6].whole(), row[7].whole(), row[8].whole(), row[9].whole()};
}

tabledb::Row CardRecord::values() const {
    return {name, type, desc, function, steps, indeck, onside, first_player, second_player};
}

bool is_deck_tag(std::string_view text) {
    return text.size() == 8 && std::ranges::all_of(text, [](char letter) { return letter >= 'A' && letter <= 'Z'; });
}

// The bytes are taken as unsigned, so those of letters outside ASCII, at 128 and above, pass; as
// signed chars they would be negative and fall below the space. The leading dot rules out ".."
// too, and the colon a drive such as "C:".
bool is_plain_file_name(std::string_view name) {
    const auto is_plain = [](unsigned char byte) { return byte >= ' ' && byte != '/' && byte != '\\' && byte != ':'; };
    return !name.empty() && !name.starts_with('.') && std::ranges::all_of(name, is_plain);
}

std::string card_picture_name(std::string_view tag, tabledb::RecordId card) {
    return std::string(tag) + std::to_string(card) + ".png";
}

void create_deck_tables(Database& deck) {
    deck.db_table_create(cards_table, cards_columns);
    deck.db_table_create(data_table, data_columns);
}

void create_deck(Database& deck, std::string_view name, std::string_view tag, std::string_view stats) {
    create_deck_tables(deck);
    deck.db_query_insert(data_table, {stats_row, stats});
    deck.db_query_insert(data_table, {tag_row, tag});
    deck.db_query_insert(data_table, {deck_name_row, name});
}

tabledb::RecordId deck_data_id(const Database& deck, std::string_view row) {
    return deck.db_record_first(data_table, "name", row);
}

std::string deck_data(const Database& deck, std::string_view row) {
    return deck.db_record_get(data_table, deck_data_id(deck, row), "desc").text();
}

std::vector<CardRecord> deck_cards(const Database& deck) {
    std::vector<CardRecord> cards;
    if (const tabledb::Table* table = deck.table(cards_table)) {
        for (const tabledb::Row& row : table->rows()) cards.push_back(CardRecord::from_row(row));
    }
    return cards;
}

bool has_room_for_a_card(const Database& deck) {
    const tabledb::Table* cards = deck.table(cards_table);
    return cards && std::ssize(cards->index()) < max_card_id;
}

// has_table goes first, because the table is dereferenced right after it. The bounds keep the sums
// in range: 65,000 records with 10,000 copies in both piles make 1,300,000,000, under the
// 2,147,483,647 of a 32-bit int.
bool is_sound_deck(const Database& deck) {
    if (!deck.has_table(cards_table, cards_columns) || !deck.has_table(data_table, data_columns)) return false;
    const tabledb::Grid& cards = deck.table(cards_table)->rows();
    return cards.size() <= max_card_records && std::ranges::all_of(cards, has_sound_numbers) &&
           deck_data_id(deck, stats_row) != tabledb::no_record &&
           deck_data_id(deck, deck_name_row) != tabledb::no_record && is_deck_tag(deck_data(deck, tag_row));
}

LoadResult load_deck(Database& deck, const platform::Files& files, std::string_view name) {
    // Goes before the test for a plain name, which an empty name fails as well and which would
    // report it as damaged.
    if (name.empty()) return LoadResult::missing;
    if (!is_plain_file_name(name)) return LoadResult::damaged;
    return tabledb::db_load(deck, files, name, is_sound_deck);
}

}  // namespace kestrelan::rules
