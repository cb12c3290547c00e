/*
 * Carries out the deck editor's buttons and shows the number of cards. Each button stores the
 * typed fields before it does anything else, so they are in the deck before the room changes.
 */
#include "decks/editor/deck_editor.hpp"

#include "decks/editor/fields.hpp"
#include "ui/transition.hpp"

namespace kestrelan::decks {

void create_new_card::act(DB_cards_edit& deck, query_cards_edit& cards) {
    store_fields(deck);
    if (!cards.add_card()) return world().show_message("No more cards can be added to this deck.");
    ui::zoom_to_room(world(), Room::rm_edit_card);
}

void edit_cards::act(DB_cards_edit& deck, query_cards_edit& cards) {
    store_fields(deck);
    // An empty deck has no card to open, so the press only stores the fields.
    if (cards.open_first_card()) ui::zoom_to_room(world(), Room::rm_edit_card);
}

void back_to_new_server::act(DB_cards_edit& deck, query_cards_edit& cards) {
    store_fields(deck);
    if (!deck.save()) return;
    // Copied before close_deck, which destroys the deck that supplies the name.
    deck.selection().DBDeckNameText = deck.name();
    close_deck(cards);
    ui::zoom_to_room(world(), Room::rm_new_server);
}

void total_cards::draw(runtime::Canvas& canvas) {
    // Once the deck is closed the last count stays, for the picture that the transition shows.
    if (const auto* list = world().first<query_cards_edit>()) caption = std::to_string(list->cards().size()) + " cards";
    Label::draw(canvas);
}

}  // namespace kestrelan::decks
