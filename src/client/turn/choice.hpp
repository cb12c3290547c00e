// Collecting the player's choice for a play: the main card, extra cards, and a zone for each card that asks for one.
#pragma once

#include <optional>

#include "client/turn/turn.hpp"
#include "rules/board/board.hpp"
#include "rules/cards/card.hpp"

namespace kestrelan::client {

/// The choice itself is kept on the piece. A derived class says which cards ask for a zone, and which zones count.
class Choice {
public:
    virtual ~Choice() = default;

    /// Forgets the choices of the last turn, which the referee waits for.
    void reset(const Turn& turn) const;
    /// One frame of choosing; true once the choice is complete and staged.
    bool collect(const Turn& turn);

protected:
    explicit Choice(bool first_card_is_automatic) : first_card_is_automatic_(first_card_is_automatic) {}

private:
    /// Shows that the card is chosen, and answers whether a zone is now to be chosen for it.
    virtual bool present(const Turn& turn, rules::card& card) = 0;
    /// The position by which the referee knows the zone; none for a zone that can't be chosen.
    virtual std::optional<Vec2> position_to_send(const rules::board_piece_zone& zone) const = 0;
    virtual void mark_chosen(const rules::board_piece_zone&) const {}

    void collect_cards(const Turn& turn);
    void choose(const Turn& turn, rules::card& card);
    void collect_zone(const Turn& turn) const;

    bool first_card_is_automatic_;
};

}  // namespace kestrelan::client
