// A player's piece on the board, which also carries that player's turn status and choices to the other device.
#pragma once

#include <string>
#include <string_view>

#include "net/synced.hpp"
#include "rules/globals.hpp"
#include "rules/turn/choices.hpp"
#include "rules/turn/players.hpp"
#include "rules/turn/status.hpp"
#include "runtime/object.hpp"

namespace kestrelan::rules {

class card;
class turn_base_server;

/// Each device places its own, and holds the other player's as a network copy.
class player_piece final : public runtime::Object, public net::Synced {
public:
    player_piece(runtime::World& world, net::Engine& engine, Globals& globals);

    Status status() const { return status_named(current_status); }
    void set_status(Status status) { set(current_status, text_of(status)); }
    void set_under_status(std::string_view value) { set(under_status, value); }

    /// Where its figure stands: the two stand side by side, so that both show on one place.
    Vec2 foot() const;

    bool choices_are_reset() const;
    bool choice_has_arrived() const;

    // These travel, and only the owner changes them: through `set`, or the end step undoes it.
    std::string current_status;
    std::string my_player_hash;
    std::string under_status;
    int my_player_number = nobody;
    int SelectedCardNumber = no_card;
    std::string SelectedCardNumberExtras{not_ready};
    std::string SelectedBoardPieces{not_ready};
    std::string PositionsWalkedOnTheBoard{not_ready};

    // The owner's, while the player chooses and walks.
    std::string SelectedCardNumberExtras_temp;
    std::string SelectedBoardPieces_temp;
    std::string PositionsWalkedOnTheBoard_temp;
    bool SelectACard = false;
    bool AutoSelectFirstCard = false;
    bool SelectBoardPiece = false;
    runtime::Handle<card> LinkToCardNumber;
    int NewSteps = 0;
    bool Walking = false;
    bool WaitForServer = false;
    bool TweenAnimating = false;

    int ReducedTurn = 0;  // The referee's: how many of the coming plays are skipped.

private:
    void create() override;
    void begin_step() override;
    void end_step() override;
    void draw(runtime::Canvas& canvas) override;

    void turn_base_CREATE_EVENT();
    void turn_base_STEP_BEGIN(Kind handler_kind);
    void turn_base_STEP_END();
    void follow_turn(const turn_base_server& handler);
    std::string_view common_under_status() const;

    static constexpr int no_turn = -1;

    Globals& globals_;
    int my_turn = no_turn;  // The `turn_counter` at which this device's turn began.
    bool turn_get_once = true;
};

/// Null while that player is not in the game.
player_piece* piece_of(const runtime::World& world, int player);

}  // namespace kestrelan::rules
