#include "rules/cards/card_parts.hpp"

#include "rules/cards/stats.hpp"
#include "rules/referee/server_handler.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

card* card_of(const CardPart& part) {
    ui::parent_Window* window = part.LinkedMainObject.get();
    return window && window->kind() == Kind::card ? static_cast<card*>(window) : nullptr;
}

}  // namespace

void CardPart::draw(runtime::Canvas& canvas) {
    draw_self(canvas);
    if (card* shown = card_of(*this)) ui::Text_Fit_Box_Common(canvas, *this, text_on(*shown), style_);
}

void card_value::end_step() {
    card* shown = card_of(*this);
    if (shown && !shown->LinkToValueObject) shown->LinkToValueObject = *this;
}

std::string card_desc::text_on(card& shown) {
    const auto* handler = world().first<server_handler>();
    const std::string_view names = handler ? std::string_view(handler->CardStats) : not_ready;
    if (names != names_ || shown.CardDesc != values_) {
        names_ = names;
        values_ = shown.CardDesc;
        text_ = stat_text(stats_of(names_, values_));
    }
    return text_;
}

}  // namespace kestrelan::rules
