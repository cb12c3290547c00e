/*
 * Carries out the card editor's buttons and loads the preview picture. The buttons that keep the
 * card store its typed fields before they leave it.
 */
#include "decks/editor/card_editor.hpp"

#include <algorithm>

#include "decks/editor/fields.hpp"
#include "ui/transition.hpp"

namespace kestrelan::decks {
namespace {

constexpr double preview_scale = 0.4;

}  // namespace

void save_back_to_edit_deck::act(DB_cards_edit& deck, query_cards_edit&) {
    store_fields(deck);
    ui::zoom_to_room(world(), Room::rm_deck_creator);
}

void CardStepButton::act(DB_cards_edit& deck, query_cards_edit& cards) {
    // Must come before open_neighbour changes the open card, or the old text would be written into
    // the neighbour.
    store_fields(deck);
    cards.open_neighbour(direction_);
    reload_fields(deck);
    for (show_card_image& preview : world().all<show_card_image>()) preview.load();
}

void remove_card::act(DB_cards_edit&, query_cards_edit& cards) {
    cards.remove_open_card();
    world().go_to(Room::rm_deck_creator);
}

void select_image::act(DB_cards_edit& deck, query_cards_edit&) {
    store_fields(deck);
    world().go_to(Room::rm_take_photo);
}

void show_card_image::load() {
    sprite = world().canvas().load_sprite(open_card_picture(selection_), Origin::centre);
    if (!sprite) return;
    // A photo that was saved uncut would cover the screen, so none counts as larger than a card.
    const SpriteShape& card = info_of(SpriteId::card_mask).shape;
    // One factor for both sides keeps the proportions: a picture twice as wide as a card and just
    // as high gets 0.4 * 0.5 = 0.2.
    set_scale(preview_scale * std::min({1.0, card.width / sprite.size.x, card.height / sprite.size.y}));
}

}  // namespace kestrelan::decks
