#include "decks/editor/fields.hpp"

#include <algorithm>

#include "runtime/text.hpp"
#include "ui/palette.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::decks {
namespace {

// Ten names and values must stay legible on a card.
constexpr std::size_t longest_stat_name = 24;
constexpr std::size_t longest_stat_value = 9;

bool in_card_editor(const runtime::World& world) {
    return world.room() == Room::rm_edit_card;
}

Kind ability_kind(std::size_t ability_nr) {
    static_assert(std::size_t(Kind::ability_10) - std::size_t(Kind::ability_1) == stat_field_count - 1);
    return Kind(std::size_t(Kind::ability_1) + ability_nr - 1);
}

StatList with_typed_entries(const runtime::World& world, StatList list) {
    for (const ability_parent& field : world.all<ability_parent>()) list[field.stat_index()] = field.value();
    return list;
}

}  // namespace

void EditorField::create() {
    if (const auto* deck = world().first<DB_cards_edit>()) SetValue(*deck);
}

void deck_name::SetValue(const DB_cards_edit& deck) {
    placeholder = in_card_editor(world()) ? "Card Name" : "Deck Name";
    set_value(in_card_editor(world()) ? deck.card_name() : deck.name());
}

ability_parent::ability_parent(runtime::World& world, std::size_t ability_nr)
    : EditorField(world, ability_kind(ability_nr)), ability_nr(ability_nr) {
    refused = U",";  // It separates the entries of a stored list.
    max_length = in_card_editor(world) ? longest_stat_value : longest_stat_name;
    if (in_card_editor(world)) keyboard.type = platform::KeyboardOptions::Type::number;
}

void ability_parent::SetValue(const DB_cards_edit& deck) {
    const std::string name = deck.stat_names()[stat_index()];
    placeholder = in_card_editor(world()) && !name.empty() ? name : "Ability " + std::to_string(ability_nr);
    set_value(in_card_editor(world()) ? deck.card_values()[stat_index()] : name);
}

// A value hides the placeholder, which is all that says what it is a value of; so that moves to the field's far end.
// A full field drops what is typed next, so while it has the focus it says so there instead.
void ability_parent::draw(runtime::Canvas& canvas) {
    Field::draw(canvas);
    if (!in_card_editor(world()) || value().empty()) return;
    const bool full = focused() && runtime::to_code_points(value()).size() >= max_length;
    const double value_end = std::min(canvas.measure(value()).x + 32, size().x * 0.6);
    const ui::CaptionBox far_end{.corner = position() + Vec2{value_end, size().y / 4},
                                 .size = {size().x - value_end - 12, size().y / 2}};
    const std::string note = std::to_string(longest_stat_value) + " digits at most";
    ui::Text_Fit_Box_Common(canvas, far_end, full ? note : placeholder,
                            {.Text_Color = full ? ui::palette::rust : ui::palette::bark, .Text_halign = Align::end});
}

void store_fields(DB_cards_edit& deck) {
    const runtime::World& world = deck.world();
    const auto* name = world.first<deck_name>();
    if (!name) return;
    if (in_card_editor(world)) {
        deck.set_card(name->value(), with_typed_entries(world, deck.card_values()));
    } else {
        deck.set_name(name->value());
        deck.set_stat_names(with_typed_entries(world, deck.stat_names()));
        reload_fields(deck);  // The names may have closed up, and must not do so a second time.
    }
}

void reload_fields(const DB_cards_edit& deck) {
    for (EditorField& field : deck.world().all<EditorField>()) {
        field.unfocus();
        field.SetValue(deck);
    }
}

}  // namespace kestrelan::decks
