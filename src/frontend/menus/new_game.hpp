// The new-game screen: naming the game, picking its deck and starting to host.
#pragma once

#include <string>

#include "frontend/menus/saved_field.hpp"
#include "net/engine.hpp"
#include "rules/deck/deck_selection.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::frontend {

// Kept in the file between visits, and shown to joiners on the second line of a lobby button.
class New_Server_name final : public SavedField {
public:
    explicit New_Server_name(runtime::World& world);
};

// Shown to joiners on the last line of a lobby button.
class New_Server_desc final : public SavedField {
public:
    explicit New_Server_desc(runtime::World& world);
};

// Used twice when hosting starts: as a number to listen on, and as text to publish. A text that is
// no port makes the start fail.
class New_Server_port final : public SavedField {
public:
    explicit New_Server_port(runtime::World& world);
};

class selected_deck final : public ui::Label {
public:
    explicit selected_deck(runtime::World& world) : Label(world, Kind::selected_deck, "", SpriteId::plate) {}

    // Sets the caption before the base class draws it, which is why the constructor can leave it
    // blank.
    void draw(runtime::Canvas& canvas) override;
};

/// Moves the selection along the deck list.
class DeckArrow : public ui::Button {
public:
    DeckArrow(runtime::World& world, rules::DeckSelection& selection, Kind kind, std::string caption, int stride);

private:
    // Final, as the two arrows differ only in caption and stride.
    void pressed() final;

    rules::DeckSelection& selection_;
    // Added to SelectedDeckOffset on each press: 1 for the next deck, -1 for the previous one.
    int stride_;
};

class next_deck final : public DeckArrow {
public:
    next_deck(runtime::World& world, rules::DeckSelection& selection)
        : DeckArrow(world, selection, Kind::next_deck, ">", 1) {}
};

class prev_deck final : public DeckArrow {
public:
    prev_deck(runtime::World& world, rules::DeckSelection& selection)
        : DeckArrow(world, selection, Kind::prev_deck, "<", -1) {}
};

// Opens the deck editor only if a deck was really added.
class new_deck final : public ui::Button {
public:
    explicit new_deck(runtime::World& world) : Button(world, Kind::new_deck, "New") {}

private:
    void pressed() override;
};

/// Leads nowhere while there is no deck to edit.
class edit_deck final : public ui::Button {
public:
    explicit edit_deck(runtime::World& world) : Button(world, Kind::edit_deck, "Edit") {}

private:
    void pressed() override;
};

// Saves the fields, checks the deck and then hosts, in that order. If hosting fails, the message
// it shows ends the game.
class start_server final : public ui::Button {
public:
    start_server(runtime::World& world, net::Engine& engine, const rules::DeckSelection& selection);

private:
    void pressed() override;
    // True only once the server runs and its admission rule and data slots are set, so the caller
    // can change room at once.
    bool start_hosting();

    net::Engine& engine_;
    // Read only for DeckFilename, the deck to check before hosting.
    const rules::DeckSelection& selection_;
};

/// Also stands on the settings screen, where it only leads back.
class back_to_menu final : public ui::Button {
public:
    back_to_menu(runtime::World& world, rules::DeckSelection& selection);

private:
    void pressed() override;

    // Not const, because leaving the new-game screen clears the deck's id and name in it.
    rules::DeckSelection& selection_;
};

}  // namespace kestrelan::frontend
