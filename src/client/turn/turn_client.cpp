/*
 * Each frame, step finds the referee and this device's piece, binds them into a Turn and acts on
 * the referee's latest answer: a result, this player's turn or the other player's. In its own turn
 * the piece normally goes on to the next status once the answer names the status it is in and
 * finish reports that status's work as done. Work that isn't done is tried again in the next
 * frame, so the wait is spread over frames and nothing blocks. Under statuses serve as barriers,
 * set on the piece and compared with what the referee reports.
 */
#include "client/turn/turn_client.hpp"

#include <string>

#include "client/turn/walk.hpp"

namespace kestrelan::client {
namespace {

using rules::Status;
using rules::Verdict;
namespace barrier = rules::barrier;

// Relies on the enumerators standing in the order of play, so a new one placed between two others
// becomes a step of the turn. The caller passes only statuses below Done, so the result never goes
// past Done.
Status status_after(Status status) {
    return Status(int(status) + 1);
}

/// Until the referee has answered "MyTurn", an answer with this player's number is left over from an earlier turn.
bool turn_is_under_way(Status status) {
    return status > Status::MyTurn && status < Status::Done;
}

template <class T>
bool any_animates(const runtime::World& world) {
    return world.all<T>().find([](const T& object) { return object.TweenAnimating; }) != nullptr;
}

// Touches no card until the referee has cleared its results; until then false brings the turn back
// here in the next frame.
bool clear_play(const Turn& turn) {
    if (!turn.referee.results_cleared()) return false;
    for (rules::card& card : turn.world.all<rules::card>()) card.ComboCard = false;
    return true;
}

// step_onto adds to the temporary path only, so the other field receives the path in one go, at
// the end of the walk or on a trap.
void send_path(rules::player_piece& piece) {
    piece.set(piece.PositionsWalkedOnTheBoard, piece.PositionsWalkedOnTheBoard_temp);
}

}  // namespace

TurnClient::TurnClient(runtime::World& world, Kind kind, const rules::Globals& rules, Globals& globals)
    : Object(world, kind), rules_(rules), globals_(globals) {}

void TurnClient::step() {
    globals_.TestData.clear();
    globals_.pressable.clear();
    auto* referee = world().first<rules::server_handler>();
    if (!referee) return;
    globals_.player_piece_local = rules::piece_of(world(), rules_.ThisPlayerNumber);
    if (!globals_.player_piece_local) return;

    const Turn turn{world(), globals_, *referee, *globals_.player_piece_local};
    globals_.TestData.append("#Current_Status=").append(turn.piece.current_status);
    globals_.TestData.append("#Server_Status=").append(referee->server_status);
    tend_table(turn);

    const rules::Answer answer = referee->answer();
    // Tested before the player is compared for a turn, because with this verdict the player is the
    // winner: if me() is 1 and the answer says 2, the loser's window opens.
    if (answer.verdict == Verdict::YouWon) {
        show_result(answer.player == turn.me());
    } else if (answer.player == turn.me()) {
        follow_own_turn(turn, answer);
    } else {
        follow_other_turn(turn, answer);
    }
}

// The under status also remembers what was done: once it is play_shown, the same answer doesn't
// show the play again, until the reset for a new turn replaces it.
void TurnClient::follow_other_turn(const Turn& turn, const rules::Answer& answer) {
    if (answer.verdict == Verdict::ResetWhenNewTurn) {
        turn.piece.set_under_status(barrier::new_turn);
    } else if (answer.status == Status::WaitForReciveSelectedCard && turn.piece.under_status != barrier::play_shown) {
        world().log("Wait for other players cards");
        if (!turn.referee.results_ready()) return;
        show_other_play(turn);
        turn.piece.set_under_status(barrier::play_shown);
    }
}

void TurnClient::follow_own_turn(const Turn& turn, const rules::Answer& answer) {
    const Status status = turn.piece.status();
    // Comes before the range check, since a piece at MyTurn or Done must still be able to start a
    // turn.
    if (answer.verdict == Verdict::ResetWhenNewTurn) {
        begin_turn(turn);
        return;
    }
    if (!turn_is_under_way(status)) return;

    if (answer.verdict == Verdict::ServerSayEndTurn) {
        world().log("Server ended my turn when:" + turn.piece.current_status);
        turn.piece.set_status(Status::Done);
    } else if (answer.verdict == Verdict::GotTraped) {
        // On a trap walk keeps returning false, so finish never reaches its own send_path and the
        // path has to go out here.
        send_path(turn.piece);
        turn.move_on(Status::NoMoreStepsLeft);
    } else if (answer.status == status && finish(turn, status)) {
        turn.move_on(status_after(status));
    }
}

void TurnClient::begin_turn(const Turn& turn) {
    // Set before the test, so that the mark stands while the piece waits for the referee to see
    // the reset.
    turn.piece.set_under_status(barrier::new_turn);
    if (!turn.referee.turn_reset_seen()) return;
    turn.move_on(deck_is_downloading() ? Status::WaitForDownloadDeck : Status::GiveNewCards);
}

// Runs again in each frame until it returns true, so whatever happens before a false must bear
// repeating. A status without a case counts as done at once.
bool TurnClient::finish(const Turn& turn, Status status) {
    switch (status) {
        case Status::WaitForDownloadDeck: return !deck_is_downloading();
        case Status::GiveNewCards: return take_cards(turn);
        case Status::ResetAll: return clear_play(turn);
        case Status::SelectCard: return choice().collect(turn);
        case Status::WaitForReciveSelectedCard: return take_results(turn);
        case Status::AnimateRemoveTrapCards: return await_animations(turn);
        case Status::WalkSteps:
            if (!walk(turn)) return false;
            send_path(turn.piece);
            return true;
        case Status::RefillCards: return take_refill(turn);
        case Status::SetNewCardsInfo:
        case Status::SetRefilledCardsInfo: world().log(text_of(status)); return true;
        case Status::AllDoneTimeToEndTurn: return player_is_done(turn);
        default: return true;
    }
}

bool TurnClient::take_cards(const Turn& turn) {
    if (!turn.referee.cards_given() || !table_is_ready()) return false;
    lay_out_cards(turn);
    choice().reset(turn);
    return true;
}

bool TurnClient::take_results(const Turn& turn) {
    // The wait below ends only when under_status_all shows this same value, so the piece sets its
    // own mark first.
    turn.piece.set_under_status(barrier::play_shown);
    if (!turn.referee.results_ready() || turn.referee.under_status_all != barrier::play_shown) return false;
    // Steps left from an earlier walk would otherwise stand at the head of the new path.
    turn.piece.PositionsWalkedOnTheBoard_temp.clear();
    jump_if_sent(turn);
    show_own_play(turn);
    return true;
}

bool TurnClient::await_animations(const Turn& turn) {
    // Any moving card or piece holds the turn, including a jump begun by jump_if_sent, which sets
    // TweenAnimating itself.
    if (any_animates<rules::card>(world()) || any_animates<rules::player_piece>(world())) return false;
    after_own_play(turn);
    world().log("Allowed Steps to Walk: " + std::to_string(turn.referee.AllowSteps));
    turn.piece.NewSteps = turn.referee.AllowSteps;
    return true;
}

bool TurnClient::take_refill(const Turn& turn) {
    if (turn.referee.NewCardsForPlayer == rules::not_ready) return false;
    lay_out_cards(turn);
    return true;
}

void TurnClient::show_result(bool won) {
    const Kind window = won ? Kind::winner : Kind::loser;
    // The winning answer can stand for many frames; this keeps the window from opening again in
    // each.
    if (world().exists(window)) return;
    // The other player may leave now, and that must not restart the game under the result.
    for (Object& watchdog : world().all(Kind::zelt_obj_network_control)) watchdog.destroy();
    open_result(window);
}

}  // namespace kestrelan::client
