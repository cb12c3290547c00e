/*
 * Keeps the list of decks in one database table, with a record of each deck's name, file and tag.
 * The constructor loads the table from its file and mends it; later changes are made in memory and
 * reach the disk through save. The may_save_ flag guards that file: if a damaged one could not be
 * set aside, save writes nothing.
 */
#include "decks/files/deck_list.hpp"

#include <algorithm>

#include "decks/files/safe_keeping.hpp"
#include "rules/deck/deck_file.hpp"
#include "tabledb/query.hpp"

namespace kestrelan::decks {
namespace {

using tabledb::Database;
using tabledb::LoadResult;
using tabledb::RecordId;

constexpr std::string_view decks_table = "decks";
constexpr std::string_view decks_columns =
    "name|string,type|string,desc|string,function|string,filenametocarddb|string,filenametag|string";
constexpr std::string_view filename_column = "filenametocarddb";
constexpr std::string_view tag_column = "filenametag";

bool is_deck_list(const Database& list) {
    return list.has_table(decks_table, decks_columns);
}

std::string deck_file_name(RecordId id) {
    return "deck" + std::to_string(id) + ".gdb";
}

// The list's own file is ruled out because a removed deck's file is deleted, and a record with
// that name would take the whole list along.
bool has_safe_filename(const ListedDeck& deck) {
    return rules::is_plain_file_name(deck.filename) && deck.filename != deck_list_file;
}

bool has_safe_tag(const ListedDeck& deck) {
    return deck.tag == no_tag || rules::is_deck_tag(deck.tag);
}

bool file_has_tag(const platform::Files& files, std::string_view name, std::string_view tag) {
    Database deck;
    return rules::load_deck(deck, files, name) == LoadResult::loaded && rules::deck_data(deck, rules::tag_row) == tag;
}

}  // namespace

void create_deck_list(Database& list) {
    list.db_table_create(decks_table, decks_columns);
}

ListedDeck insert_listed_deck(Database& list, std::string_view name, std::string_view tag) {
    // The values stand in the order of decks_columns. The file name is made from the id, which
    // exists only after the insertion, so "none" fills the column until the update below: id 7
    // gives deck7.gdb.
    const RecordId id = list.db_query_insert(decks_table, {name, "deck", " ", " ", "none", tag});
    ListedDeck deck{id, std::string(name), deck_file_name(id), std::string(tag)};
    list.db_record_update(decks_table, id, filename_column, deck.filename);
    return deck;
}

DeckList::DeckList(runtime::World& world) : world_(world), database_(tabledb::db_init(world)) {
    // Comes before loading, so that without a file there is an empty table rather than no table;
    // position_of and others use it without a test.
    create_deck_list(database_);
    if (tabledb::db_load(database_, world.files(), deck_list_file, is_deck_list) == LoadResult::damaged) {
        may_save_ = set_damaged_aside(world, deck_list_file);
    }
    mend_unsafe_records();
}

int DeckList::size() const {
    return database_.db_table_size(decks_table);
}

std::optional<ListedDeck> DeckList::at(int position) {
    if (position < 0) return std::nullopt;
    // Skips as many rows as position says and takes one, so a position past the end finds nothing.
    // An answer from position_of comes back here through SelectedDeckOffset, so both must count in
    // the same order.
    const auto query = tabledb::db_query_select(decks_table, "id").db_cl_limit(1, position);
    const tabledb::Grid found = tabledb::db_query_exec(database_, query, world_.random()).rows;
    return found.empty() ? std::nullopt : std::optional(record(found[0][0].whole()));
}

std::optional<int> DeckList::position_of(RecordId id) const {
    const auto& rows = database_.table(decks_table)->rows();
    const auto found = std::ranges::find_if(rows, [id](const tabledb::Row& row) { return row.front().whole() == id; });
    return found == rows.end() ? std::nullopt : std::optional(int(found - rows.begin()));
}

std::optional<ListedDeck> DeckList::find_by_tag(std::string_view tag) const {
    const RecordId id = database_.db_record_first(decks_table, tag_column, tag);
    if (id != tabledb::no_record) return record(id);

    // A deck whose first editing ended with the program is listed without its tag. Were it missed here, it would be
    // downloaded as a second deck with the same pictures, and removing either would delete those of both.
    for (const tabledb::Row& row : database_.table(decks_table)->rows()) {
        const ListedDeck deck = record(row.front().whole());
        // The tag is tested first, so that files are read only for decks listed without one.
        if (deck.tag == no_tag && file_has_tag(world_.files(), deck.filename, tag)) return deck;
    }
    return std::nullopt;
}

std::optional<ListedDeck> DeckList::add(std::string_view tag) {
    const ListedDeck deck = insert_listed_deck(database_, "New deck", tag);
    world_.log("New deck filename is:" + deck.filename);
    if (set_leftover_aside(world_, deck.filename)) return deck;
    // The file that holds the name could not be moved, so the record goes again; otherwise the new
    // deck would share that file.
    remove(deck.id);
    return std::nullopt;
}

void DeckList::update(RecordId id, std::string_view name, std::string_view tag) {
    database_.db_record_update(decks_table, id, "name", name);
    database_.db_record_update(decks_table, id, tag_column, tag);
}

bool DeckList::remove(RecordId id) {
    return database_.db_record_delete(decks_table, id);
}

bool DeckList::save() {
    return may_save_ && save_database(world_, database_, deck_list_file);
}

ListedDeck DeckList::record(RecordId id) const {
    const auto text = [&](std::string_view column) { return database_.db_record_get(decks_table, id, column).text(); };
    return {id, text("name"), text(filename_column), text(tag_column)};
}

// File names and tags become paths. One bad record should not cost the player the rest of the list, so the file is kept
// as a damaged one and the list goes on with harmless values in their place.
void DeckList::mend_unsafe_records() {
    bool mended = false;
    for (const tabledb::Row& row : database_.table(decks_table)->rows()) {
        const ListedDeck deck = record(row.front().whole());
        if (!has_safe_filename(deck)) {
            database_.db_record_update(decks_table, deck.id, filename_column, deck_file_name(deck.id));
        }
        if (!has_safe_tag(deck)) database_.db_record_update(decks_table, deck.id, tag_column, no_tag);
        // The record in deck was copied before the updates, so these tests still see the old
        // values.
        mended = mended || !has_safe_filename(deck) || !has_safe_tag(deck);
    }
    if (!mended) return;
    // The file must be out of the way before save writes the mended list under the same name. If
    // that fails, the mended values last only in memory.
    may_save_ = set_damaged_aside(world_, deck_list_file);
    save();
}

}  // namespace kestrelan::decks
