/*
 * Puts a deck into a device's files without running a game. The deck is entered in the list first,
 * because that yields the name of its file; then its tables are written as text, and last the
 * pictures. Picture names contain the card ids, so install_deck has to count cards exactly as
 * deck_tables inserts them.
 */
#include "support/deck_builder.hpp"

#include <stdexcept>

#include "decks/files/deck_list.hpp"
#include "rules/deck/deck_file.hpp"
#include "runtime/random.hpp"
#include "tabledb/csv.hpp"

namespace kestrelan::support {
namespace {

void write(platform::Files& files, std::string_view name, std::string_view content) {
    // Throws, so that no test goes on with half a deck.
    if (!files.replace(name, content)) throw std::runtime_error("Could not write " + std::string(name));
}

std::string list_deck(platform::Files& files, const DeckPlan& plan) {
    tabledb::Database list;
    // A list that loads is kept and added to, so one device can hold several decks.
    if (tabledb::db_load(list, files, decks::deck_list_file) != tabledb::LoadResult::loaded) {
        decks::create_deck_list(list);
    }
    const decks::ListedDeck listed = decks::insert_listed_deck(list, plan.name, plan.tag);
    write(files, decks::deck_list_file, tabledb::db_to_text(list));
    return listed.filename;
}

}  // namespace

Image test_picture(int seed, int width, int height) {
    // Nothing else feeds the generator, so equal seeds and sizes give equal pictures.
    runtime::Random random{std::uint64_t(seed)};
    Image picture(width, height);
    for (Pixel& pixel : picture.pixels) pixel = {Color::rgb(std::uint32_t(random())), 255};
    return picture;
}

tabledb::Database deck_tables(const DeckPlan& plan) {
    tabledb::Database deck;
    rules::create_deck(deck, plan.name, plan.tag, tabledb::csv_compose_line({plan.stats.begin(), plan.stats.end()}));
    for (const CardPlan& card : plan.cards) {
        const rules::CardRecord record{.name = card.name,
                                       .type = card.type,
                                       .desc = card.values,
                                       .function = card.function,
                                       .steps = card.steps,
                                       .indeck = card.copies};
        const tabledb::RecordId id = deck.db_query_insert(rules::cards_table, record.values());
        // Deleted after the insertion, so that its id is used up: of three cards without the
        // second, 1 and 3 remain.
        if (card.removed) deck.db_record_delete(rules::cards_table, id);
    }
    return deck;
}

std::string install_deck(platform::Device& device, const DeckPlan& plan) {
    std::string filename = list_deck(device.files(), plan);
    write(device.files(), filename, tabledb::db_to_text(deck_tables(plan)));
    tabledb::RecordId id = 0;
    for (const CardPlan& card : plan.cards) {
        // Counts removed cards too. Otherwise the picture of the third card, after a removed
        // second one, would be filed under id 2 instead of 3.
        const std::string picture_name = rules::card_picture_name(plan.tag, ++id);
        if (card.picture && !card.removed) {
            write(device.files(), picture_name, device.pictures().encode_png(*card.picture).value());
        }
    }
    return filename;
}

}  // namespace kestrelan::support
