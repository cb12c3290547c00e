#include "decks/editor/deck_removal.hpp"

#include <functional>

#include "ui/transition.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::decks {

void remove_deck::pressed() {
    ui::open_popup(world(), windows_, Kind::remove_deck_menu, ui::Animation::MainTopToDown, -50000);
}

void remove_deck_yes::act(DB_cards_edit& deck, query_cards_edit& cards) {
    if (LinkedMainObject && LinkedMainObject->EndThis) return;  // The player has said no.
    cards.delete_pictures();
    deck.selection().deck_removed = true;
    close_deck(cards);
    const runtime::View& view = world().view();
    ui::Ulv_intro_Goto_Room(world(),
                            {.room = Room::rm_new_server, .from = view.to_screen()(position()), .to = view.port / 2});
}

void define_removal_kinds(runtime::World& world, ui::Windows& windows) {
    world.define<ui::parent_Window>(Kind::remove_deck_menu, std::ref(windows), Kind::remove_deck_menu, SpriteId::blank);
    world.define<ui::Label>(Kind::remove_deck_text, Kind::remove_deck_text, "Remove deck?", std::nullopt,
                            ui::CaptionStyle{.Text_Font = FontId::heading});
    world.define<remove_deck_yes>(Kind::remove_deck_yes);
    world.define<remove_deck_no>(Kind::remove_deck_no);
}

}  // namespace kestrelan::decks
