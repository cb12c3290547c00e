// The card editor's buttons and its preview of the card's picture.
#pragma once

#include "decks/editor/editor_button.hpp"

namespace kestrelan::decks {

// Declares the card editor's buttons, which receive the open deck and its card list through act,
// and the preview of the open card's picture. Which card is open stands in the deck's selection,
// so after a change the preview has to be told to load again.
class save_back_to_edit_deck final : public EditorButton {
public:
    explicit save_back_to_edit_deck(runtime::World& world)
        : EditorButton(world, Kind::save_back_to_edit_deck, "Back") {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

/// Stores the open card and opens its neighbour.
class CardStepButton : public EditorButton {
protected:
    CardStepButton(runtime::World& world, Kind kind, std::string caption, int direction)
        : EditorButton(world, kind, std::move(caption)), direction_(direction) {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;

    // Added to the open card's place in the list, which wraps round at both ends.
    int direction_;
};

class next_card final : public CardStepButton {
public:
    explicit next_card(runtime::World& world) : CardStepButton(world, Kind::next_card, ">", 1) {}
};

// With three cards and the first one open, (0 - 1 + 3) % 3 = 2 opens the last.
class prev_card final : public CardStepButton {
public:
    explicit prev_card(runtime::World& world) : CardStepButton(world, Kind::prev_card, "<", -1) {}
};

// Removes the card at once, without a question, and doesn't store the fields first.
class remove_card final : public EditorButton {
public:
    explicit remove_card(runtime::World& world)
        : EditorButton(world, Kind::remove_card, "Remove card", {.sprite = SpriteId::button_danger}) {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

class select_image final : public EditorButton {
public:
    explicit select_image(runtime::World& world)
        : EditorButton(world, Kind::select_image, "Select image", {.sprite = SpriteId::button_primary}) {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

/// Centred on its position.
class show_card_image final : public runtime::Object {
public:
    show_card_image(runtime::World& world, const rules::DeckSelection& selection)
        : Object(world, Kind::show_card_image), selection_(selection) {}

    /// Shows the open card's picture, or nothing when it has none.
    void load();

    void create() override { load(); }

private:
    // A reference, so that load sees whichever card is open at that moment; the selection must
    // outlive the preview.
    const rules::DeckSelection& selection_;
};

}  // namespace kestrelan::decks
