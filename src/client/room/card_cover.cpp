/*
 * Draws the cover only when its card has stats and is not in this player's hand; without a card it
 * draws nothing.
 */
#include "client/room/card_cover.hpp"

#include "rules/cards/card_parts.hpp"

namespace kestrelan::client {

void card_cover::draw(runtime::Canvas& canvas) {
    const rules::card* card = rules::card_of(*this);
    if (!card || card->in_hand_of(rules_.ThisPlayerNumber)) return;
    const auto* text = static_cast<const rules::card_desc*>(card->linked(Kind::card_desc));
    if (text && text->has_stats()) draw_self(canvas);
}

}  // namespace kestrelan::client
