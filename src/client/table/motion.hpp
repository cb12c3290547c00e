// How things move on the table: eased tweens with a little chance in their timing, and the flights of cards.
#pragma once

#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::client {

/// The scale of a card that lies as a lasting effect.
inline constexpr double PutOutCardScale = 0.75;

/// In seconds.
struct Timing {
    double delay = 0;
    double seconds = 0;

    double end() const { return delay + seconds; }
};

/// A move of a good half second that starts within a tenth of a second from `earliest`.
Timing brisk(runtime::World& world, double earliest = 0);

/// An in-sine tween.
runtime::Tween glide(double from, double to, Timing timing, runtime::Action on_finish = {});

/// A finish action for a card or a piece.
template <class T>
runtime::Action tween_animating_on_card(T& object, bool value) {
    return [&object, value] { object.TweenAnimating = value; };
}

struct Flight {
    Vec2 to{};
    Timing timing{};
    bool shrinks = false;  // To the scale of a lasting effect.
    runtime::Action on_start{};
    runtime::Action on_finish{};
};

/// The cards that are in the air. A turn can outrun a flight, which would then drag its card back to the old target.
class Flights {
public:
    /// Spins the card once on its way.
    void fly(runtime::Object& card, const Flight& flight);
    /// At once.
    void put(runtime::Object& card, Vec2 at);
    bool carries(const runtime::Object& card) const;

private:
    struct Move {
        runtime::Handle<runtime::Object> card;
        runtime::TaskHandle tween;
    };

    void ground(runtime::Object& card);

    std::vector<Move> moves_;
};

}  // namespace kestrelan::client
