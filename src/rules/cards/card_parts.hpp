// The five texts on a card, which are the linked objects of its window.
#pragma once

#include <string>

#include "rules/cards/card.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::rules {

/// Draws its sprite, and one of its card's texts fitted into it.
class CardPart : public ui::LinkedObject {
public:
    using LinkedObject::LinkedObject;

protected:
    void draw(runtime::Canvas& canvas) override;

    ui::CaptionStyle style_;

private:
    virtual std::string text_on(card& shown) = 0;
};

class card_name final : public CardPart {
public:
    explicit card_name(runtime::World& world) : CardPart(world, Kind::card_name) {}

private:
    std::string text_on(card& shown) override { return shown.CardText; }
};

class card_type final : public CardPart {
public:
    explicit card_type(runtime::World& world) : CardPart(world, Kind::card_type) {}

private:
    std::string text_on(card& shown) override { return shown.CardType; }
};

class card_steps final : public CardPart {
public:
    explicit card_steps(runtime::World& world) : CardPart(world, Kind::card_steps) {}

private:
    std::string text_on(card& shown) override { return std::to_string(shown.CardSteps); }
};

/// Transparent until a duel fades it in.
class card_value final : public CardPart {
public:
    explicit card_value(runtime::World& world) : CardPart(world, Kind::card_value) { image_alpha = 0; }

private:
    void end_step() override;
    std::string text_on(card& shown) override { return shown.CardValue; }
};

/// The deck's stat names with the card's values.
class card_desc final : public CardPart {
public:
    explicit card_desc(runtime::World& world) : CardPart(world, Kind::card_desc) { style_.Text_Auto_Wrap = true; }

private:
    std::string text_on(card& shown) override;

    // The text is kept until one of the two lists changes: on a copy they arrive after the card.
    std::string names_;
    std::string values_;
    std::string text_;
};

}  // namespace kestrelan::rules
