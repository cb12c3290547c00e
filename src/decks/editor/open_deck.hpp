// The two objects that keep a deck open while the player moves between the editors and the photo screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "decks/editor/stat_list.hpp"
#include "rules/deck/deck_selection.hpp"
#include "runtime/world.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::decks {

/// Holds the selected deck's tables; without a file to load it starts a new deck. Edits stay here until `save`.
class DB_cards_edit final : public runtime::Object {
public:
    DB_cards_edit(runtime::World& world, rules::DeckSelection& selection);

    tabledb::Database& database() { return database_; }
    rules::DeckSelection& selection() const { return selection_; }

    std::string name() const;
    void set_name(std::string_view name);
    StatList stat_names() const;
    /// Closes the gaps between the names, and moves every card's values along with them.
    void set_stat_names(const StatList& names);

    // Of the open card.
    std::string card_name() const;
    StatList card_values() const;
    void set_card(std::string_view name, const StatList& values);

    /// A failure leaves the old file and tells the player.
    bool save();

    void create() override;
    void game_end() override;

private:
    bool load_or_start_deck();
    std::string reserve_tag();

    rules::DeckSelection& selection_;
    tabledb::Database database_;
};

/// The open deck's list of cards, and which of them is open.
class query_cards_edit final : public runtime::Object {
public:
    /// Must not outlive `deck`.
    query_cards_edit(runtime::World& world, DB_cards_edit& deck);

    DB_cards_edit& deck() const { return deck_; }
    /// In table order.
    const std::vector<tabledb::RecordId>& cards() const { return cards_; }

    /// The new card becomes the open one. False when the deck has given out every id that a card in play can carry.
    bool add_card();
    /// With its picture.
    void remove_open_card();
    /// False for a deck without cards.
    bool open_first_card();
    /// Opens the next card for 1 and the previous for -1, going round at either end.
    void open_neighbour(int direction);
    void delete_pictures();

    void create() override { refresh(); }

private:
    void refresh();
    void delete_picture(tabledb::RecordId card);

    DB_cards_edit& deck_;
    rules::DeckSelection& selection_;
    std::vector<tabledb::RecordId> cards_;
};

/// Creates the two unless a deck is open already. A deck that can't be opened leads back to the new-game screen.
void open_deck(runtime::World& world, rules::DeckSelection& selection);
/// Destroys the two without saving.
void close_deck(query_cards_edit& cards);

/// The name of the open card's picture file.
std::string open_card_picture(const rules::DeckSelection& selection);

}  // namespace kestrelan::decks
