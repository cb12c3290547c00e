// The editors' text fields: the deck editor shows the deck's name and stat names in them, the card editor a card's.
#pragma once

#include "decks/editor/open_deck.hpp"
#include "ui/widgets/field.hpp"

namespace kestrelan::decks {

class EditorField : public ui::Field {
public:
    /// Loads at once, since a press in the screen's first frame would otherwise store empty fields.
    void create() override;
    /// Takes its text and placeholder from the deck.
    virtual void SetValue(const DB_cards_edit& deck) = 0;

protected:
    using Field::Field;
};

class deck_name final : public EditorField {
public:
    explicit deck_name(runtime::World& world) : EditorField(world, Kind::deck_name) {}

    void SetValue(const DB_cards_edit& deck) override;
};

/// `ability_1` to `ability_10`.
class ability_parent final : public EditorField {
public:
    ability_parent(runtime::World& world, std::size_t ability_nr);

    /// In a `StatList`.
    std::size_t stat_index() const { return ability_nr - 1; }

    void SetValue(const DB_cards_edit& deck) override;
    void draw(runtime::Canvas& canvas) override;

private:
    std::size_t ability_nr;
};

/// Writes what stands in the current screen's fields, if it has any, into the deck or its open card.
void store_fields(DB_cards_edit& deck);
/// Fills the fields anew and takes the focus from them.
void reload_fields(const DB_cards_edit& deck);

}  // namespace kestrelan::decks
