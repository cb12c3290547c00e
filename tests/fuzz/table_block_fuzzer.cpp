// Table blocks, in which a joiner receives the host's tables: the input is first a block, and then a block's bytes.
#include <cassert>

#include "decks/sharing/transfer/table_block.hpp"
#include "rules/deck/deck_file.hpp"
#include "runtime/bytes.hpp"
#include "sim/files.hpp"
#include "support/deck_builder.hpp"
#include "tabledb/files.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {
namespace {

// Gives each input to the table reader twice, as it stands and encoded to base64, so that the
// search reaches both the decoding of a block and the parsing of the table in it. An accepted
// block becomes a file in memory, which is loaded into a fresh database for each of the two
// tables.
const std::string file_name = "table.txt";

void receive(std::string_view block) {
    sim::Files files;
    if (!decks::buffer_base64_string_to_text_file(files, block, file_name)) {
        // A refused block must leave no file behind, not even a partly written one.
        assert(files.contents.empty());
        return;
    }
    for (const std::string_view table : {rules::data_table, rules::cards_table}) {
        tabledb::Database deck;
        rules::create_deck_tables(deck);
        const auto result = db_table_load_csv(deck, table, files, file_name, ',', tabledb::ImportIds::keep);
        // A load may fail, but then the table must hold no rows at all.
        assert(result == tabledb::LoadResult::loaded || deck.db_table_size(table) == 0);
        rules::deck_cards(deck);
    }
}

}  // namespace

std::vector<std::string> seeds() {
    const auto deck = support::deck_tables(support::deck({"Größe", "Tempo"}, {{"Hare", "9,2"}, {"Sly\nFox", "5,2"}}));
    std::vector<std::string> blocks;
    for (const std::string_view table : {rules::data_table, rules::cards_table}) {
        sim::Files files;
        files.contents[file_name] = db_table_to_csv(deck, table);
        const std::string block = decks::buffer_text_file_to_base64_string(files, file_name).value();
        // The encoded block suits receive(input), and its decoded bytes suit receive(block).
        blocks.insert(blocks.end(), {block, runtime::base64_decode(block).value()});
    }
    return blocks;
}

void run(std::string_view input) {
    const std::string block = runtime::base64_encode(input);
    assert(runtime::base64_decode(block) == input);
    receive(input);
    receive(block);
}

}  // namespace kestrelan::fuzz
