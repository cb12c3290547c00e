/*
 * Asks before a deck is removed; on "Yes" it deletes the pictures, flags the removal and closes
 * the deck without saving. The window is opened by its Kind, so define_removal_kinds has to run
 * first.
 */
#include "decks/editor/deck_removal.hpp"

#include <algorithm>
#include <functional>

#include "ui/palette.hpp"
#include "ui/transition.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::decks {
namespace {

class remove_deck_menu final : public ui::parent_Window {
public:
    remove_deck_menu(runtime::World& world, ui::Windows& windows)
        : parent_Window(world, windows, Kind::remove_deck_menu, SpriteId::exit_window) {}

    /// Dims the editor by as much as it has slid in.
    void draw(runtime::Canvas& canvas) override {
        constexpr double dimness = 0.55;
        const Rect& view = world().view();
        // Runs from 0 at half the view's height from the centre to 1 at the centre. In a view 800
        // high, a window 100 away gives 1 - 100 / 400 = 0.75, and an opacity of 0.55 * 0.75, about
        // 0.41.
        const double slid_in = std::max(0.0, 1 - length(position() - view.centre()) / (view.height / 2));
        canvas.fill_rect(view, {ui::palette::ink, dimness * slid_in});
        draw_self(canvas);
    }
};

}  // namespace

void remove_deck::pressed() {
    ui::open_popup(world(), windows_, Kind::remove_deck_menu, ui::Animation::MainTopToDown, -50000);
}

void remove_deck_yes::act(DB_cards_edit& deck, query_cards_edit& cards) {
    if (LinkedMainObject && LinkedMainObject->EndThis) return;  // The player has said no.
    // Needs the card list and the tag, so it comes before close_deck.
    cards.delete_pictures();
    deck.selection().deck_removed = true;
    close_deck(cards);
    const runtime::View& view = world().view();
    ui::Ulv_intro_Goto_Room(world(),
                            {.room = Room::rm_new_server, .from = view.to_screen()(position()), .to = view.port / 2});
}

void define_removal_kinds(runtime::World& world, ui::Windows& windows) {
    // std::ref hands on the reference itself, where a plain argument might be copied.
    world.define<remove_deck_menu>(Kind::remove_deck_menu, std::ref(windows));
    world.define<ui::Label>(Kind::remove_deck_text, Kind::remove_deck_text, "Remove deck?");
    world.define<remove_deck_yes>(Kind::remove_deck_yes);
    world.define<remove_deck_no>(Kind::remove_deck_no);
}

}  // namespace kestrelan::decks
