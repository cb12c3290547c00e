// "Remove deck", and the window that asks first.
#pragma once

#include "decks/editor/editor_button.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::decks {

class remove_deck final : public ui::Button {
public:
    remove_deck(runtime::World& world, ui::Windows& windows)
        : Button(world, Kind::remove_deck, "Remove deck", {.sprite = SpriteId::button_danger}), windows_(windows) {}

private:
    void pressed() override;

    ui::Windows& windows_;
};

/// Deletes the pictures; the new-game screen then deletes the list's record and the deck's file.
class remove_deck_yes final : public EditorButton {
public:
    explicit remove_deck_yes(runtime::World& world)
        : EditorButton(world, Kind::remove_deck_yes, "Yes",
                       {.sprite = SpriteId::button_danger, .gate = ui::Gate::exitmenu}) {}

private:
    void act(DB_cards_edit& deck, query_cards_edit& cards) override;
};

class remove_deck_no final : public ui::Button {
public:
    explicit remove_deck_no(runtime::World& world)
        : Button(world, Kind::remove_deck_no, "No", {.gate = ui::Gate::exitmenu}) {}

private:
    void pressed() override { Window_End(); }
};

/// The window and its parts.
void define_removal_kinds(runtime::World& world, ui::Windows& windows);

}  // namespace kestrelan::decks
