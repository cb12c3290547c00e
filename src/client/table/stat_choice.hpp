// The choice in the stat duel: the first card plays itself, and its stats slide in for the player to pick one.
#pragma once

#include <vector>

#include "client/table/motion.hpp"
#include "client/turn/choice.hpp"

namespace kestrelan::client {

class StatChoice final : public Choice {
public:
    StatChoice() : Choice(true) {}

    /// Slides the zones that were called in out of the room again.
    void dismiss_zones(runtime::World& world);

private:
    bool present(const Turn& turn, rules::card& card) override;
    std::optional<Vec2> position_to_send(const rules::board_piece_zone& zone) const override;
    void mark_chosen(const rules::board_piece_zone& chosen) const override;

    void slide(rules::board_piece_zone& zone, double to, Timing timing);

    struct Slide {
        runtime::Handle<rules::board_piece_zone> zone;
        runtime::TaskHandle tween;
    };

    std::vector<Slide> slides_;  // The latest of each zone that has ever been called in.
    int labelled_ = 0;           // Zones 1 to this stand for a stat of the chosen card.
};

}  // namespace kestrelan::client
