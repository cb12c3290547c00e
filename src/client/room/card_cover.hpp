// A duel is a bet, so a player reads the stats of no card but those in their own hand.
#pragma once

#include "rules/globals.hpp"
#include "ui/windows/linked_object.hpp"

namespace kestrelan::client {

/// Lies over a card's stat text. It is linked to the card, since a cover on the table would bare it during a flight.
class card_cover final : public ui::LinkedObject {
public:
    card_cover(runtime::World& world, const rules::Globals& rules)
        : LinkedObject(world, Kind::card_cover, SpriteId::card_cover), rules_(rules) {}

private:
    void draw(runtime::Canvas& canvas) override;

    const rules::Globals& rules_;
};

}  // namespace kestrelan::client
