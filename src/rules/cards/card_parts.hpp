// The five texts on a card, which are the linked objects of its window.
#pragma once

#include <string>

#include "rules/cards/card.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::rules {

/// Null for an object that is no part of a card.
card* card_of(const ui::LinkedObject& part);

/// Draws its sprite with one of its card's texts fitted into it, and nothing while that text is empty.
class CardPart : public ui::LinkedObject {
protected:
    /// The margins of the sprite that the text keeps off, as shares of its height.
    struct Rim {
        double top = 0;
        double bottom = 0;
        double sides = 0;
    };

    CardPart(runtime::World& world, Kind kind, SpriteId plate, Rim rim);

    void draw(runtime::Canvas& canvas) override;

    ui::CaptionStyle style_;

private:
    virtual std::string text_on(card& shown) = 0;

    Rim rim_;
};

class card_name final : public CardPart {
public:
    explicit card_name(runtime::World& world)
        : CardPart(world, Kind::card_name, SpriteId::card_banner, {0.1, 0.2, 0.5}) {}

private:
    std::string text_on(card& shown) override { return shown.CardText; }
};

class card_type final : public CardPart {
public:
    explicit card_type(runtime::World& world) : CardPart(world, Kind::card_type, SpriteId::card_tag, {0.1, 0.1, 0.2}) {}

private:
    std::string text_on(card& shown) override { return shown.CardType; }
};

class card_steps final : public CardPart {
public:
    explicit card_steps(runtime::World& world)
        : CardPart(world, Kind::card_steps, SpriteId::card_step_count, {0.02, 0.02, 0.7}) {}

private:
    std::string text_on(card& shown) override { return std::to_string(shown.CardSteps); }
};

/// Transparent until a duel fades it in.
class card_value final : public CardPart {
public:
    explicit card_value(runtime::World& world)
        : CardPart(world, Kind::card_value, SpriteId::card_plaque, {0.08, 0.1, 0.18}) {
        image_alpha = 0;
    }

private:
    void end_step() override;
    std::string text_on(card& shown) override { return shown.CardValue; }
};

/// The deck's stat names with the card's values.
class card_desc final : public CardPart {
public:
    explicit card_desc(runtime::World& world);

    bool has_stats() const { return !text_.empty(); }

private:
    std::string text_on(card& shown) override;

    // The text is kept until one of the two lists changes: on a copy they arrive after the card.
    std::string names_;
    std::string values_;
    std::string text_;
};

}  // namespace kestrelan::rules
