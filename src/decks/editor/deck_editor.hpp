// The deck editor's buttons and its count of cards.
#pragma once

#include "decks/editor/editor_button.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::decks {

class create_new_card final : public EditorButton {
public:
    explicit create_new_card(runtime::World& world)
        : EditorButton(world, Kind::create_new_card, "New Card", {.sprite = SpriteId::button_primary}) {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

class edit_cards final : public EditorButton {
public:
    explicit edit_cards(runtime::World& world) : EditorButton(world, Kind::edit_cards, "Edit") {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

/// Saves the deck and hands its name back to the list. When the save fails the editor stays, with the player's work.
class back_to_new_server final : public EditorButton {
public:
    explicit back_to_new_server(runtime::World& world) : EditorButton(world, Kind::back_to_new_server, "Back") {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

class total_cards final : public ui::Label {
public:
    explicit total_cards(runtime::World& world) : Label(world, Kind::total_cards, "0 cards", SpriteId::plate) {}

    void draw(runtime::Canvas& canvas) override;
};

}  // namespace kestrelan::decks
