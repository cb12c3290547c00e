// Database files, as decks and as single tables.
#include <cassert>

#include "rules/deck/deck_file.hpp"
#include "sim/files.hpp"
#include "support/deck_builder.hpp"
#include "tabledb/table_block.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {
namespace {

using namespace tabledb;

// Compares texts, not databases: what was saved, loaded and saved again must be the same to the
// byte.
void check_that_it_saves_and_loads(const Database& database) {
    const auto text = db_to_text(database);
    Database copy;
    assert(db_from_text(copy, text) && db_to_text(copy) == text);
}

void edit_every_table(Database& database) {
    for (const auto& [name, table] : database.tables()) {
        const auto columns = database.db_table_column_names(name);
        // The row has one value fewer than the table has columns. This and back() below need at
        // least one column.
        database.db_query_insert(name, Row(columns.size() - 1, Value("1")));
        // The ids are fixed while the input's rows are not, so these calls also meet ids that
        // don't exist.
        database.db_record_update(name, 1, columns.back(), Value("2"));
        database.db_record_delete(name, 2);
    }
}

}  // namespace

std::vector<std::string> seeds() {
    const auto deck = support::deck_tables(support::deck({"Speed"}, {{"Hare", "9"}, {.removed = true}, {"Fox", "5"}}));
    // One seed for each format that run tries: a whole database and a single table.
    return {db_to_text(deck), write_table_block("data", *deck.table("data"))};
}

void run(std::string_view input) {
    sim::Files files;
    files.contents["deck1.gdb"] = input;

    Database database;
    if (rules::load_deck(database, files, "deck1.gdb") == LoadResult::loaded) rules::deck_cards(database);
    // The single table is tried only when the input is no whole database, as || stops at the first
    // success.
    if (db_load(database, files, "deck1.gdb") == LoadResult::loaded ||
        db_table_load(database, files, "deck1.gdb") == LoadResult::loaded) {
        check_that_it_saves_and_loads(database);
        edit_every_table(database);
        check_that_it_saves_and_loads(database);
    }
}

}  // namespace kestrelan::fuzz
