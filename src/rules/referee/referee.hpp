// Answering the current player's status: the work behind each answer, from the turn's draw to the winner.
#pragma once

#include <optional>

#include "rules/play/table.hpp"
#include "rules/referee/kept_seat.hpp"
#include "rules/referee/rounds.hpp"
#include "rules/referee/server_handler.hpp"

namespace kestrelan::rules {

/// Runs on the host only, and writes its answers and results into `handler`. The joiner's statuses can come in any
/// order, or stop coming, so it keeps its own account of how far the turn has got.
class Referee {
public:
    Referee(server_handler& handler, Rulebook rulebook);

    /// Once a frame, after `order` has passed the turn on.
    void step(const turn_base_server& order);

private:
    void begin_turn(int player);
    void answer(player_piece& piece);
    void reset_turn();
    void give_new_cards(int player);
    void reset_play(const player_piece& piece);
    void offer_play(int player);
    void resolve_play(player_piece& piece);
    void watch_walk(const player_piece& piece);
    void finish_walk(const player_piece& piece);
    void refill_hand(int player);

    void draw_cards(int player, bool start);
    bool turn_is_open_to(int player);
    void pass_without_a_card(int player);
    void close_play(const Path& walked);
    bool declare_winner_by_count();

    void acknowledge(Status status);
    void acknowledge_text(std::string_view status);
    bool acknowledged(Status status) const;
    void say(Verdict verdict);
    void declare_winner(int player);

    runtime::World& world_;
    server_handler& handler_;
    Table table_;
    KeptSeat joiners_seat_;
    Rounds rounds_;
    runtime::Handle<const player_piece> joiners_piece_;
    int turn_ = 0;              // The `turn_counter` that the two below belong to.
    bool turn_spent_ = false;   // Its one play has been made, or refused.
    std::optional<Play> play_;  // From the resolution to the end of the play.
};

}  // namespace kestrelan::rules
