// The game room's read-outs: both card counts, the steps left, and the state of the turn.
#pragma once

#include <string>

#include "client/globals.hpp"
#include "rules/globals.hpp"

namespace kestrelan::client {

/// A pile of cards in its player's colour, which glows during that player's turn.
class CardCount : public runtime::Object {
public:
    std::string MyText = "x";

protected:
    CardCount(runtime::World& world, Kind kind, const rules::Globals& rules);

private:
    void draw(runtime::Canvas& canvas) override;

    const rules::Globals& rules_;
};

class my_cards_count final : public CardCount {
public:
    my_cards_count(runtime::World& world, const rules::Globals& rules)
        : CardCount(world, Kind::my_cards_count, rules) {}
};

class op_cards_count final : public CardCount {
public:
    op_cards_count(runtime::World& world, const rules::Globals& rules)
        : CardCount(world, Kind::op_cards_count, rules) {}
};

class draw_allowed_steps final : public runtime::Object {
public:
    draw_allowed_steps(runtime::World& world, const Globals& globals)
        : Object(world, Kind::draw_allowed_steps, SpriteId::steps), globals_(globals) {}

private:
    void draw(runtime::Canvas& canvas) override;
    int steps() const;

    const Globals& globals_;
};

/// For debugging: the piece's status and the referee's answer.
class test_data final : public runtime::Object {
public:
    test_data(runtime::World& world, const Globals& globals)
        : Object(world, Kind::test_data, SpriteId::status_plate), globals_(globals) {}

private:
    void draw(runtime::Canvas& canvas) override;

    const Globals& globals_;
};

}  // namespace kestrelan::client
