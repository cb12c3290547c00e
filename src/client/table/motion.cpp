/*
 * Makes the timings and tweens for moving cards, and keeps the position and spin tweens of each
 * flight so that they can be stopped. A new flight or a direct placement first grounds the card,
 * which ends what still moves it.
 */
#include "client/table/motion.hpp"

#include <algorithm>
#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::client {

Timing brisk(runtime::World& world, double earliest) {
    // With `earliest` at 0.5 the delay lies between 0.5 and 0.6, and the move ends 1.0 to 1.2
    // seconds from now.
    return {earliest + world.random().real(0, 0.1), world.random().real(0.5, 0.6)};
}

runtime::Tween glide(double from, double to, Timing timing, runtime::Action on_finish) {
    return {.from = from,
            .to = to,
            .seconds = timing.seconds,
            .ease = runtime::Ease::in_sine,
            .delay = timing.delay,
            .on_finish = std::move(on_finish)};
}

void Flights::fly(runtime::Object& card, const Flight& flight) {
    ground(card);
    // The start and finish actions hang on the spin alone, so they belong to the flight as a whole
    // and not to each of its tweens.
    runtime::Tween spin = glide(0, 360, flight.timing, [&card, then = flight.on_finish] {
        card.image_angle = 0;
        if (then) then();
    });
    spin.on_start = flight.on_start;

    moves_.push_back({card, card.tween(card.x, glide(card.x, flight.to.x, flight.timing))});
    moves_.push_back({card, card.tween(card.y, glide(card.y, flight.to.y, flight.timing))});
    moves_.push_back({card, card.tween(card.image_angle, std::move(spin))});
    if (flight.shrinks) card.tween_scale(glide(card.image_xscale, PutOutCardScale, flight.timing));
}

void Flights::put(runtime::Object& card, Vec2 at) {
    ground(card);
    card.move_to(at);
}

bool Flights::carries(const runtime::Object& card) const {
    return std::ranges::any_of(moves_,
                               [&](const Move& move) { return move.card.get() == &card && move.tween.running(); });
}

void Flights::ground(runtime::Object& card) {
    for (Move& move : moves_) {
        if (move.card.get() == &card) move.tween.stop();
    }
    // Comes after the stops, so this card's moves go out together with the finished ones.
    std::erase_if(moves_, [](const Move& move) { return !move.card || !move.tween.running(); });
    // A spin that was cut short would leave the card askew.
    card.image_angle = 0;
}

}  // namespace kestrelan::client
