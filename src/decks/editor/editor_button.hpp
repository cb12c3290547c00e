// What the editors' buttons share.
#pragma once

#include "decks/editor/open_deck.hpp"
#include "ui/widgets/button.hpp"

namespace kestrelan::decks {

/// Does nothing while no deck is open, as in a template or in the frame in which the deck was closed.
class EditorButton : public ui::Button {
protected:
    using Button::Button;

private:
    virtual void act(DB_cards_edit& deck, query_cards_edit& cards) = 0;

    void pressed() final {
        if (auto* cards = world().first<query_cards_edit>()) act(cards->deck(), *cards);
    }
};

}  // namespace kestrelan::decks
