// The player's side of a turn: moves this device's piece through the statuses, in lock-step with the referee.
#pragma once

#include "client/turn/choice.hpp"
#include "client/turn/turn.hpp"
#include "rules/globals.hpp"

namespace kestrelan::client {

/// Says when each status is left; a derived class says what the player sees meanwhile. There are no time-outs.
class TurnClient : public runtime::Object {
protected:
    TurnClient(runtime::World& world, Kind kind, const rules::Globals& rules, Globals& globals);

private:
    /// In every frame, before the referee's answer is looked at.
    virtual void tend_table(const Turn& turn) = 0;
    virtual bool deck_is_downloading() const { return false; }
    virtual bool table_is_ready() const { return true; }
    virtual void lay_out_cards(const Turn& turn) = 0;
    virtual Choice& choice() = 0;
    virtual void show_other_play(const Turn& turn) = 0;
    virtual void show_own_play(const Turn& turn) = 0;
    virtual void after_own_play(const Turn&) {}
    virtual bool player_is_done(const Turn&) { return true; }
    virtual void open_result(Kind window) = 0;

    void step() final;
    void follow_other_turn(const Turn& turn, const rules::Answer& answer);
    void follow_own_turn(const Turn& turn, const rules::Answer& answer);
    void begin_turn(const Turn& turn);
    /// Does the work of an acknowledged status; true once the next one may follow.
    bool finish(const Turn& turn, rules::Status status);
    bool take_cards(const Turn& turn);
    bool take_results(const Turn& turn);
    bool await_animations(const Turn& turn);
    bool take_refill(const Turn& turn);
    void show_result(bool won);

    const rules::Globals& rules_;
    Globals& globals_;
};

}  // namespace kestrelan::client
