/*
 * Draws the texts of a card on the objects linked to its window. A part finds its card through
 * that link, gets the text from its subclass and fits it into its sprite, so a part without a card
 * draws nothing. The stat text is kept, and built again when the names or the card's values differ
 * from those it came from.
 */
#include "rules/cards/card_parts.hpp"

#include "rules/cards/stats.hpp"
#include "rules/referee/server_handler.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {

card* card_of(const ui::LinkedObject& part) {
    ui::parent_Window* window = part.LinkedMainObject.get();
    return window && window->kind() == Kind::card ? static_cast<card*>(window) : nullptr;
}

CardPart::CardPart(runtime::World& world, Kind kind, SpriteId plate, Rim rim)
    : LinkedObject(world, kind, plate), rim_(rim) {}

void CardPart::draw(runtime::Canvas& canvas) {
    card* shown = card_of(*this);
    if (!shown || image_alpha <= 0) return;
    const std::string text = text_on(*shown);
    if (text.empty()) return;
    draw_self(canvas);
    ui::Text_Fit_Box_Common(canvas, ui::CaptionBox::of(*this).inset(rim_.top, rim_.bottom, rim_.sides), text, style_);
}

void card_value::end_step() {
    card* shown = card_of(*this);
    if (shown && !shown->LinkToValueObject) shown->LinkToValueObject = *this;
}

card_desc::card_desc(runtime::World& world)
    : CardPart(world, Kind::card_desc, SpriteId::card_panel, {0.03, 0.05, 0.13}) {
    // A wrapped caption is measured before it is scaled, and in this size a pair of stats fits on its line.
    style_ = {.Text_Font = FontId::small, .Text_Auto_Wrap = true};
}

std::string card_desc::text_on(card& shown) {
    const auto* handler = world().first<server_handler>();
    // Without a handler the names read as not_ready, for which stats_of gives no stats: the text
    // is empty, so draw leaves the panel out too.
    const std::string_view names = handler ? std::string_view(handler->CardStats) : not_ready;
    if (names != names_ || shown.CardDesc != values_) {
        names_ = names;
        values_ = shown.CardDesc;
        text_ = stat_text(stats_of(names_, values_));
    }
    return text_;
}

}  // namespace kestrelan::rules
