/*
 * Holds the deck being edited and the list of its card ids while the player moves between the
 * editors. open_deck creates the two objects and close_deck destroys them. Names and values stay
 * in the database and are reached through record ids in the shared selection, which create fills
 * in for the deck, while DBEditCardID picks the open card. The list is a copy of the ids, so
 * refresh has to follow an insert or a delete.
 */
#include "decks/editor/open_deck.hpp"

#include <algorithm>

#include "decks/editor/fields.hpp"
#include "decks/files/safe_keeping.hpp"
#include "rules/deck/deck_file.hpp"
#include "runtime/ini.hpp"
#include "tabledb/query.hpp"
#include "ui/queries.hpp"

namespace kestrelan::decks {

using rules::cards_table;
using rules::data_table;
using tabledb::LoadResult;
using tabledb::RecordId;

DB_cards_edit::DB_cards_edit(runtime::World& world, rules::DeckSelection& selection)
    : Object(world, Kind::DB_cards_edit), selection_(selection), database_(tabledb::db_init(world)) {
    // The deck and card editors are separate rooms that work on this one object, so it has to last
    // through a change of room.
    persistent = true;
}

void DB_cards_edit::create() {
    // open_deck notices this through alive() and then creates no card list.
    if (!load_or_start_deck()) return destroy();
    selection_.DBStatsID = rules::deck_data_id(database_, rules::stats_row);
    selection_.DBDeckNameID = rules::deck_data_id(database_, rules::deck_name_row);
    selection_.DBFilenameTagID = rules::deck_data_id(database_, rules::tag_row);
    selection_.DBFilenameTag = rules::deck_data(database_, rules::tag_row);
}

bool DB_cards_edit::load_or_start_deck() {
    const LoadResult result = rules::load_deck(database_, world().files(), selection_.DeckFilename);
    if (result == LoadResult::loaded) return true;
    // A new deck takes the place of a damaged file only after that file has been set aside; if
    // that fails, the deck doesn't open. Any other result that isn't loaded starts a new deck
    // directly.
    if (result == LoadResult::damaged && !set_damaged_aside(world(), selection_.DeckFilename)) return false;
    rules::create_deck(database_, "New Deck " + std::to_string(selection_.DBDeckID), reserve_tag());
    return true;
}

// The tag is part of the picture names together with the card's id, so two decks with one tag
// could claim the same picture. The small file written here makes later draws pass this tag over.
std::string DB_cards_edit::reserve_tag() {
    std::string tag;
    do {
        tag = ui::string_get_random_code(world().random());
    } while (world().files().exists(tag + ".ini"));

    runtime::IniFile reservation(world().files(), tag + ".ini");
    reservation.set_number("Uniq", "Uniq", 1);
    // The deck needs no reservation, but the player should learn now that their work can't be saved.
    if (!reservation.save()) tell_save_failed(world(), tag + ".ini");
    return tag;
}

void DB_cards_edit::game_end() {
    // Text still standing in the fields isn't in the database yet, and the save would miss it.
    store_fields(*this);
    save();
}

bool DB_cards_edit::save() {
    return save_database(world(), database_, selection_.DeckFilename);
}

std::string DB_cards_edit::name() const {
    return database_.db_record_get(data_table, selection_.DBDeckNameID, "desc").text();
}

void DB_cards_edit::set_name(std::string_view name) {
    database_.db_record_update(data_table, selection_.DBDeckNameID, "desc", name);
}

StatList DB_cards_edit::stat_names() const {
    return split_stat_names(database_.db_record_get(data_table, selection_.DBStatsID, "desc").text());
}

// Names and values belong together by their place in the list. With names A, none, B and values 1,
// 2, 3, closing the gap moves B to second place, and the 3 must move with it on every card. That
// is why the values are closed up by the names as they came in, not by the result.
void DB_cards_edit::set_stat_names(const StatList& names) {
    const StatList closed_up = close_gaps(names, names);
    database_.db_record_update(data_table, selection_.DBStatsID, "desc", join_stats(closed_up));
    // Without a gap no value has to move, and the cards are left alone.
    if (closed_up == names) return;
    for (const rules::CardRecord& card : rules::deck_cards(database_)) {
        const StatList values = close_gaps(split_stat_values(card.desc), names);
        database_.db_record_update(cards_table, card.id, "desc", join_stats(values));
    }
}

std::string DB_cards_edit::card_name() const {
    return database_.db_record_get(cards_table, selection_.DBEditCardID, "name").text();
}

StatList DB_cards_edit::card_values() const {
    return split_stat_values(database_.db_record_get(cards_table, selection_.DBEditCardID, "desc").text());
}

void DB_cards_edit::set_card(std::string_view name, const StatList& values) {
    database_.db_record_update(cards_table, selection_.DBEditCardID, "name", name);
    database_.db_record_update(cards_table, selection_.DBEditCardID, "desc", join_stats(values));
}

query_cards_edit::query_cards_edit(runtime::World& world, DB_cards_edit& deck)
    : Object(world, Kind::query_cards_edit), deck_(deck), selection_(deck.selection()) {
    persistent = true;
}

void query_cards_edit::refresh() {
    const auto found = db_query_exec(deck_.database(), tabledb::db_query_select(cards_table, "id"), world().random());
    cards_.clear();
    for (const tabledb::Row& row : found.rows) cards_.push_back(row.front().whole());
}

bool query_cards_edit::add_card() {
    if (!rules::has_room_for_a_card(deck_.database())) return false;
    const rules::CardRecord card;
    const RecordId id = deck_.database().db_query_insert(cards_table, card.values());
    // The number in the name is the record's id, which is known only after the insert, hence the
    // second write.
    deck_.database().db_record_update(cards_table, id, "name", card.name + " " + std::to_string(id));
    selection_.DBEditCardID = id;
    refresh();
    return true;
}

void query_cards_edit::remove_open_card() {
    // Needs the id of the open card, which stays in the selection after the removal until another
    // card is opened or added.
    delete_picture(selection_.DBEditCardID);
    deck_.database().db_record_delete(cards_table, selection_.DBEditCardID);
    refresh();
}

bool query_cards_edit::open_first_card() {
    // -1 stands for no open card.
    selection_.DBEditCardID = cards_.empty() ? -1 : cards_.front();
    return !cards_.empty();
}

void query_cards_edit::open_neighbour(int direction) {
    if (const auto open = std::ranges::find(cards_, selection_.DBEditCardID); open != cards_.end()) {
        const auto count = std::ssize(cards_);
        // Adding count keeps the sum from going below zero for a step of -1; with three cards, a
        // step of 1 from the last gives (2 + 1 + 3) % 3 = 0. An open id that isn't in the list is
        // left as it is.
        selection_.DBEditCardID = cards_[std::size_t((open - cards_.begin() + direction + count) % count)];
    }
    world().log("New card selected:" + std::to_string(selection_.DBEditCardID));
}

void query_cards_edit::delete_pictures() {
    for (const RecordId card : cards_) delete_picture(card);
}

void query_cards_edit::delete_picture(RecordId card) {
    world().files().remove(rules::card_picture_name(selection_.DBFilenameTag, card));
}

void open_deck(runtime::World& world, rules::DeckSelection& selection) {
    // Coming back from another room finds the deck still open, and its unsaved changes are kept.
    if (world.exists<DB_cards_edit>()) return;
    if (auto& deck = world.create<DB_cards_edit>({}, selection); deck.alive()) {
        world.create<query_cards_edit>({}, deck);
    } else {
        selection.DBDeckID = -1;  // Nothing to hand back.
        world.go_to(Room::rm_new_server);
    }
}

// Saves nothing: back_to_new_server saves beforehand, and remove_deck_yes doesn't.
void close_deck(query_cards_edit& cards) {
    cards.deck().destroy();
    cards.destroy();
}

// Reads the selection alone, so it needs no deck object.
std::string open_card_picture(const rules::DeckSelection& selection) {
    return rules::card_picture_name(selection.DBFilenameTag, selection.DBEditCardID);
}

}  // namespace kestrelan::decks
