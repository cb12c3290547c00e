// CSV tables, in which a joiner also receives the host's deck.
#include <cassert>

#include "rules/deck/deck_file.hpp"
#include "support/deck_builder.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {

using namespace tabledb;

std::vector<std::string> seeds() {
    // The quotes and the line break in a name make the export quote its fields, and the removed
    // card leaves a gap.
    const auto deck = support::deck({"Speed", "Size"}, {{"Hare", "9,2"}, {.removed = true}, {"\"Sly\"\nFox", "5,2"}});
    return {db_table_to_csv(support::deck_tables(deck), rules::cards_table)};
}

void run(std::string_view input) {
    const auto import = [](std::string_view text, ImportIds ids) {
        Database deck;
        rules::create_deck(deck, "Deck", "TESTDECK");
        const bool accepted = db_table_from_csv(deck, rules::cards_table, text, ',', ids);
        // A rejected text must not leave some of its rows behind.
        assert(accepted || deck.db_table_size(rules::cards_table) == 0);
        if (rules::is_sound_deck(deck)) rules::deck_cards(deck);
        return db_table_to_csv(deck, rules::cards_table);
    };
    for (const auto ids : {ImportIds::renumber, ImportIds::keep}) {
        const auto exported = import(input, ids);
        // The input itself may write the same table in another way, so only a text that came from
        // an export has to come back unchanged.
        assert(import(exported, ids) == exported);
    }
}

}  // namespace kestrelan::fuzz
