// The list of this device's decks, "decks_db.gdb".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/world.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::decks {

inline constexpr std::string_view deck_list_file = "decks_db.gdb";
/// The tag of a listed deck that has not come back from the editor yet.
inline constexpr std::string_view no_tag = "none";

struct ListedDeck {
    tabledb::RecordId id = tabledb::no_record;
    std::string name;
    std::string filename;  // Always a plain name.
    std::string tag;       // Eight letters, or `no_tag`.
};

/// Changes reach the file only through `save`.
class DeckList {
public:
    /// Loads the list. Without one it starts empty, and so it does once a damaged one has been set aside.
    explicit DeckList(runtime::World& world);

    int size() const;
    /// Counted from 0.
    std::optional<ListedDeck> at(int position);
    /// Where `at` finds the deck; empty when it is not listed.
    std::optional<int> position_of(tabledb::RecordId id) const;
    std::optional<ListedDeck> find_by_tag(std::string_view tag) const;

    /// Lists a "New deck" and frees its file's name by setting a leftover aside. Empty when that fails, of which the
    /// player is told.
    std::optional<ListedDeck> add(std::string_view tag = no_tag);
    void update(tabledb::RecordId id, std::string_view name, std::string_view tag);
    /// Takes the deck off the list; false when it was not on it.
    bool remove(tabledb::RecordId id);

    /// A failure leaves the old file and tells the player.
    bool save();

private:
    ListedDeck record(tabledb::RecordId id) const;
    void mend_unsafe_records();

    runtime::World& world_;
    tabledb::Database database_;
    bool may_save_ = true;  // False while a damaged list lies under the list's name.
};

/// Creates the list's table, without records.
void create_deck_list(tabledb::Database& list);
/// Adds a record to that table, with the file name that follows from its id.
ListedDeck insert_listed_deck(tabledb::Database& list, std::string_view name, std::string_view tag);

}  // namespace kestrelan::decks
