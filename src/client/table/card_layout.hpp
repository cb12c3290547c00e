// Puts every card in its place on this device; positions do not travel.
#pragma once

#include <vector>

#include "client/table/motion.hpp"
#include "client/table/places.hpp"
#include "client/turn/turn.hpp"

namespace kestrelan::client {

class CardLayout {
public:
    explicit CardLayout(Flights& flights) : flights_(flights) {}

    /// The pass that follows each of this player's draws.
    void lay_out_all(const Turn& turn);
    /// A card can arrive, or turn out to be a lasting effect, after the pass that was meant for it; a player who
    /// returns finds all cards new. Lays out those alone.
    void lay_out_latecomers(const Turn& turn);

private:
    struct Laid {
        runtime::Handle<rules::card> card;
        Pile pile;
    };

    void visit(const Turn& turn, bool everything);
    bool is_late(const rules::card& card, Pile pile) const;
    /// `index` counts the cards of the same pile before it.
    void lay_out(const Turn& turn, rules::card& card, Pile pile, int index);
    void deal(runtime::World& world, rules::card& card, int index);
    void fly_and_land(runtime::World& world, rules::card& card, Vec2 to);
    void remember(rules::card& card, Pile pile);

    Flights& flights_;
    std::vector<Laid> laid_;
};

}  // namespace kestrelan::client
