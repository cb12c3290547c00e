// The earlier turn client, for up to four seats. It pairs with the earlier referee; no room of the game holds either.
#pragma once

#include "client/turn/turn_client.hpp"
#include "rules/board/board_queries.hpp"

namespace kestrelan::client {

/// Every card is chosen by a press, and a trap asks for a zone of the board.
class TrapChoice final : public Choice {
public:
    TrapChoice() : Choice(false) {}

private:
    bool present(const Turn& turn, rules::card& card) override;
    std::optional<Vec2> position_to_send(const rules::board_piece_zone& zone) const override;
};

/// Lays the cards out in rows, knows no duel, counts or download, and leaves ending a turn to the player.
class client_handler_old final : public TurnClient {
public:
    client_handler_old(runtime::World& world, const rules::Globals& rules, Globals& globals)
        : TurnClient(world, Kind::client_handler_old, rules, globals) {}

private:
    void tend_table(const Turn& turn) override;
    bool table_is_ready() const override { return rules::board_is_ready(world()); }
    void lay_out_cards(const Turn& turn) override;
    Choice& choice() override { return choice_; }
    void show_other_play(const Turn& turn) override;
    void show_own_play(const Turn& turn) override;
    bool player_is_done(const Turn& turn) override { return turn.offer_end_turn(); }
    void open_result(Kind window) override { world().create(window, {.at = world().view().centre()}); }

    TrapChoice choice_;
};

}  // namespace kestrelan::client
