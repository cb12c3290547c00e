/*
 * Loads a deck into a temporary database and tests it from the outside in: the file, its
 * soundness, the cards, then the stat names. The first lack found is the one reported. It then
 * becomes a message to the player or, for a damaged file, a move out of the way.
 */
#include "decks/files/deck_check.hpp"

#include <algorithm>

#include "decks/files/safe_keeping.hpp"
#include "rules/deck/deck_file.hpp"
#include "runtime/text.hpp"
#include "tabledb/string_parse.hpp"

namespace kestrelan::decks {

DeckLack what_deck_lacks(const platform::Files& files, std::string_view name) {
    tabledb::Database deck;
    const tabledb::LoadResult result = rules::load_deck(deck, files, name);
    if (result == tabledb::LoadResult::missing) return DeckLack::file;
    if (result == tabledb::LoadResult::damaged) return DeckLack::soundness;

    auto cards = rules::deck_cards(deck);
    // Cards without copies go before the stat test, so that a stat card that isn't in play doesn't
    // demand stat names.
    std::erase_if(cards, [](const rules::CardRecord& card) { return card.indeck + card.onside == 0; });
    if (cards.empty()) return DeckLack::cards;

    const bool has_stat_cards = std::ranges::any_of(cards, [](const rules::CardRecord& card) {
        return runtime::contains(card.function, rules::keyword::choose_stats_number);
    });
    // Empty names are left out by the parse, so a row holding just commas counts as having none.
    const bool has_stat_names = !tabledb::string_parse(rules::deck_data(deck, rules::stats_row), ",", true).empty();
    return has_stat_cards && !has_stat_names ? DeckLack::stat_names : DeckLack::nothing;
}

bool confirm_deck_is_playable(runtime::World& world, std::string_view name) {
    switch (what_deck_lacks(world.files(), name)) {
        case DeckLack::nothing: return true;
        case DeckLack::file: break;
        case DeckLack::soundness: set_damaged_aside(world, name); break;
        case DeckLack::cards: world.show_message("This deck has no cards yet.#Press \"Edit\" to add some."); break;
        case DeckLack::stat_names:
            world.show_message("This deck has no abilities to duel with.#Press \"Edit\" and name at least one.");
            break;
    }
    return false;
}

}  // namespace kestrelan::decks
