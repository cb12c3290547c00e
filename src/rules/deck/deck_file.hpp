// What a deck file holds and when it is sound; docs/deck-format.md describes it for those who write one by hand.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "rules/cards/keywords.hpp"
#include "tabledb/files.hpp"

namespace kestrelan::rules {

inline constexpr std::string_view cards_table = "cards";
inline constexpr std::string_view data_table = "data";

// The `name`s of the rows of `data`.
inline constexpr std::string_view stats_row = "stats";
inline constexpr std::string_view tag_row = "filenametag";
inline constexpr std::string_view deck_name_row = "deckname";

// Bounds of a sound deck, within which every count of its copies fits an int.
inline constexpr int max_card_records = 65'000;
inline constexpr int max_card_number = 10'000;  // Of a card's steps, either way, and of its copies in one pile.
/// A card in play carries the id of its record, which names its picture, in 16 signed bits.
inline constexpr tabledb::RecordId max_card_id = std::numeric_limits<std::int16_t>::max();

/// A row of `cards`; the defaults are those of a new card.
struct CardRecord {
    tabledb::RecordId id = tabledb::no_record;
    std::string name = "New Card";
    std::string type{card_types::Walk};
    std::string desc{};  // The stat values, joined by ",".
    std::string function{keyword::choose_stats_number};
    int steps = 0;
    int indeck = 1;
    int onside = 0;
    int first_player = 0;
    int second_player = 0;

    /// From a row of all ten columns.
    static CardRecord from_row(const tabledb::Row& row);
    /// The nine values after `id`, as an insert takes them.
    tabledb::Row values() const;
};

/// Eight letters A-Z.
bool is_deck_tag(std::string_view text);
/// Whether the name can only mean a file in the working directory, on every system.
bool is_plain_file_name(std::string_view name);
std::string card_picture_name(std::string_view tag, tabledb::RecordId card);

/// Creates `cards` and `data`, both without records.
void create_deck_tables(tabledb::Database& deck);
/// The same, and the three rows of `data`.
void create_deck(tabledb::Database& deck, std::string_view name, std::string_view tag, std::string_view stats = "");

/// The first row of `data` with this name.
tabledb::RecordId deck_data_id(const tabledb::Database& deck, std::string_view row);
/// That row's `desc`.
std::string deck_data(const tabledb::Database& deck, std::string_view row);
/// In table order.
std::vector<CardRecord> deck_cards(const tabledb::Database& deck);

/// Whether a new card would get an id within `max_card_id`. Ids are never given twice, so removed cards use them up.
bool has_room_for_a_card(const tabledb::Database& deck);

/// Both tables with their columns, the three rows of `data`, a proper tag, and whole numbers within their bounds.
bool is_sound_deck(const tabledb::Database& deck);

/// Leaves `deck` as it was unless the file holds a sound deck. A name that is not plain counts as damaged, "" as
/// missing.
[[nodiscard]] tabledb::LoadResult load_deck(tabledb::Database& deck, const platform::Files& files,
                                            std::string_view name);

}  // namespace kestrelan::rules
