// The two objects of the new-game screen that hold the deck list and pick a deck from it.
#pragma once

#include <optional>
#include <string>

#include "decks/files/deck_list.hpp"
#include "rules/deck/deck_selection.hpp"

namespace kestrelan::decks {

/// Keeps the list open for as long as the screen is shown, and takes in what the deck editor hands back.
class DB_decks final : public runtime::Object {
public:
    DB_decks(runtime::World& world, rules::DeckSelection& selection);

    DeckList& list() { return list_; }

    void create() override;
    void room_end() override { destroy(); }
    void game_end() override { destroy(); }
    void destroyed() override { list_.save(); }

private:
    void take_hand_back();

    rules::DeckSelection& selection_;
    DeckList list_;
};

class query_decks final : public runtime::Object {
public:
    query_decks(runtime::World& world, rules::DeckSelection& selection);

    /// Empty while no deck is selected, as with an empty list.
    const std::optional<std::string>& selected_name() const { return selected_name_; }

    /// Selects the deck at `SelectedDeckOffset`, which wraps around at both ends of the list.
    void select_deck();
    /// Lists a new deck and selects it for the editor. False when it can't, of which the player is told.
    bool add_deck();

    void step() override;

private:
    rules::DeckSelection& selection_;
    std::optional<std::string> selected_name_;
    bool first_step_ = true;
};

}  // namespace kestrelan::decks
