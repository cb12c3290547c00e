// Shows whose turn it is, and what the player can press.
#pragma once

#include <vector>

#include "client/globals.hpp"

namespace kestrelan::client {

/// Nobody until the referee is known.
int current_player(const runtime::World& world);
/// An alpha that swells and ebbs, the same for all that glows.
double pulse(const runtime::World& world);
/// The positions of the board's places that can be pressed.
std::vector<Vec2> pressable_places(const Globals& globals);

/// Lies under the cards and pieces: a glow round the current player's hand and piece, light on the places that can be
/// pressed, and a notice on a seat that nobody has taken.
class Lights final : public runtime::Object {
public:
    Lights(runtime::World& world, const Globals& globals) : Object(world), globals_(globals) {}

private:
    void draw(runtime::Canvas& canvas) override;

    const Globals& globals_;
};

/// Lies over the cards: a hand that points at each one that can be pressed.
class CardHints final : public runtime::Object {
public:
    CardHints(runtime::World& world, const Globals& globals) : Object(world), globals_(globals) {}

private:
    void draw(runtime::Canvas& canvas) override;

    const Globals& globals_;
};

}  // namespace kestrelan::client
