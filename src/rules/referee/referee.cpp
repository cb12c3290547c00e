/*
 * Turns the status shown by the current player's piece into work on the table and a written
 * answer. Each frame, step first closes a play that is over, then begins a new turn if the counter
 * has moved, and then handles the status. A status can stay the same for many frames, so the
 * handlers that draw, reset the play or resolve it first ask whether they have already answered,
 * and they write their answer last. Within a turn, turn_spent_ allows a single play, and play_
 * holds it until close_play. Once a win is written, statuses are no longer answered.
 */
#include "rules/referee/referee.hpp"

#include <utility>

#include "rules/board/board_queries.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/deck/game_deck.hpp"
#include "rules/play/end_of_play.hpp"
#include "rules/play/resolution.hpp"
#include "rules/referee/deadlocks.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

void clear_play_flags(const runtime::World& world) {
    for (card& in_play : world.all<card>()) in_play.clear_play_flags();
}

bool has_lasting_effect(const runtime::World& world, int player, Keyword keyword) {
    return world.all<card>().find([&](const card& effect) { return effect.lasts_for(player) && effect.has(keyword); });
}

bool has_playable_card(const runtime::World& world, int player, std::string_view ForbiddenCards) {
    return world.all<card>().find(
        [&](const card& held) { return held.in_hand_of(player) && !held.is_forbidden(ForbiddenCards); });
}

}  // namespace

Referee::Referee(server_handler& handler, Rulebook rulebook)
    : world_(handler.world()), handler_(handler), table_{.rulebook = rulebook} {}

void Referee::step(const turn_base_server& order) {
    const bool new_turn = std::exchange(turn_, order.turn_counter) != order.turn_counter;
    if (new_turn) turn_spent_ = false;

    // A play that has been resolved stands, also when its player drops out before the end of it.
    if (play_ && (new_turn || !play_->piece || play_->piece->status() == Status::MyTurn)) close_play({});
    // A joiner who comes back may be sent back to its place, in a turn that goes its own way.
    const player_piece* joiners = piece_of(world_, joining_player);
    // Has to come before begin_turn, because come_round looks at this mark and forgets the tables
    // it has met.
    if (joiners != joiners_piece_.get()) rounds_.note_chance();
    joiners_piece_ = joiners;
    if (new_turn) begin_turn(order.player_turn_index);

    player_piece* piece = piece_of(world_, order.player_turn_index);
    if (piece && handler_.answer().verdict != Verdict::YouWon) answer(*piece);
    // Runs after the answer, so way_back judges by what was seen up to the frame before.
    joiners_seat_.watch(world_);
}

/// A game that can only come round again without a step ends as one in which nobody can play.
void Referee::begin_turn(int player) {
    // The earlier referee has no counts to decide by: only the goal ends its games.
    if (!table_.rulebook.card_counts || handler_.answer().verdict == Verdict::YouWon) return;
    // The last play is closed by now, so what it did to the table is part of the view being
    // compared.
    if (!rounds_.come_round(view_of_table(world_, table_, player))) return;
    if (const auto winner = winner_by_cards(world_, player)) {
        world_.log("The game can only come round again");
        declare_winner(*winner);
    }
}

void Referee::answer(player_piece& piece) {
    const int player = piece.my_player_number;
    switch (const Status status = piece.status()) {
        case Status::MyTurn: return reset_turn();
        case Status::GiveNewCards: return give_new_cards(player);
        case Status::ResetAll: return reset_play(piece);
        case Status::SelectCard: return offer_play(player);
        case Status::WaitForReciveSelectedCard: return resolve_play(piece);
        case Status::WalkSteps: return watch_walk(piece);
        case Status::NoMoreStepsLeft: return finish_walk(piece);
        case Status::RefillCards: return refill_hand(player);
        // The echo of a status "YouWon" would win the game.
        case Status::unknown: return acknowledge_text(spells_verdict(piece.current_status) ? "" : piece.current_status);
        default: return acknowledge(status);
    }
}

void Referee::reset_turn() {
    clear_play_flags(world_);
    if (table_.rulebook.stat_duels) handler_.CardStats = world_.first<query_cards>()->stat_names();
    handler_.reset_turn();
    handler_.mp_map_syncIn();
    say(Verdict::ResetWhenNewTurn);
}

void Referee::give_new_cards(int player) {
    // Without this return, every further frame in this status would draw again.
    if (acknowledged(Status::GiveNewCards)) return;
    draw_cards(player, true);
    // Read after the draw, which may itself have put new weather on the board.
    table_.weather = {board_weather(world_), !has_lasting_effect(world_, player, keyword::anti_weather_card)};
    const bool cannot_walk = has_lasting_effect(world_, player, keyword::rule_cant_play_walk_next_turn);
    handler_.set(handler_.ForbiddenCards, cannot_walk ? card_types::Walk : "");
    // Becomes 1 while the rules apply, and 0 when the weather affects this player and has
    // rules_dont_apply.
    handler_.set(handler_.RulesApply, int(!table_.weather.brings(keyword::rules_dont_apply)));
    acknowledge(Status::GiveNewCards);
}

void Referee::reset_play(const player_piece& piece) {
    // The choices travel apart from the status, and the last turn's must not be taken for this one's.
    if (acknowledged(Status::ResetAll) || !piece.choices_are_reset()) return;
    handler_.reset_play();
    handler_.mp_map_syncIn();
    clear_play_flags(world_);
    acknowledge(Status::ResetAll);
}

void Referee::offer_play(int player) {
    // Also ends the frames after a pass: the player still shows SelectCard, and turn_spent_ keeps
    // pass_without_a_card from running a second time.
    if (!turn_is_open_to(player)) return say(Verdict::ServerSayEndTurn);
    if (has_playable_card(world_, player, handler_.ForbiddenCards)) return acknowledge(Status::SelectCard);
    pass_without_a_card(player);
}

void Referee::resolve_play(player_piece& piece) {
    // This has to come before the check for an open turn. The resolution sets turn_spent_, so on
    // the next frame that check would replace the acknowledgement with the end of the turn.
    if (acknowledged(Status::WaitForReciveSelectedCard) || !piece.choice_has_arrived()) return;
    if (!turn_is_open_to(piece.my_player_number)) return say(Verdict::ServerSayEndTurn);
    // Judged before the resolution, because it expects the chosen card to be still in the hand.
    if (!leaves_nothing_to_choose(world_, piece)) rounds_.note_chance();
    play_ = Resolution(table_, handler_, piece).run();
    turn_spent_ = true;
    // A jump that the play itself has set goes first; the way back is used only when there is
    // none.
    if (const auto place = joiners_seat_.way_back(piece); place && handler_.AutoSetPosTo.empty()) {
        handler_.set(handler_.AutoSetPosTo, position_text(*place, jump_separator));
    }
    // Comes after the way back has been filled in, so that jump counts as well as one from the
    // play.
    if (handler_.AllowSteps > 0 || !handler_.AutoSetPosTo.empty()) rounds_.note_chance();
    acknowledge(Status::WaitForReciveSelectedCard);
}

void Referee::watch_walk(const player_piece& piece) {
    put_back_used_cards(world_);
    if (handler_.GotAntiTrapCard == 0 && spring_trap_zones(piece)) say(Verdict::GotTraped);
    if (declare_winner_by_count()) return;
    if (table_.rulebook.goal_wins_mid_walk && reached_goal(piece)) return declare_winner(piece.my_player_number);
    // The verdict and the acknowledgement share server_status, so acknowledging here would wipe
    // out the news of the trap.
    if (handler_.answer().verdict != Verdict::GotTraped) acknowledge(Status::WalkSteps);
}

void Referee::finish_walk(const player_piece& piece) {
    const bool path_has_arrived = piece.PositionsWalkedOnTheBoard != not_ready;
    // The path may arrive later than the status, and the play stays open until then. Closing it
    // empties play_, so later frames skip this line. A text that cannot be parsed counts as an
    // empty path.
    if (path_has_arrived && play_) close_play(parse_path(piece.PositionsWalkedOnTheBoard).value_or(Path{}));
    // Closing the play may just have declared a winner by count, which neither the goal nor the
    // acknowledgement may replace.
    if (handler_.answer().verdict == Verdict::YouWon) return;
    if (reached_goal(piece)) return declare_winner(piece.my_player_number);
    if (path_has_arrived) acknowledge(Status::NoMoreStepsLeft);
}

void Referee::refill_hand(int player) {
    if (acknowledged(Status::RefillCards)) return;
    draw_cards(player, false);
    acknowledge(Status::RefillCards);
}

void Referee::draw_cards(int player, bool start) {
    server_give_player_cards(world_, player, start, true);
    // Taking the list out leaves an empty one behind, so no draw is noted twice.
    for (const ShuffledDraw& draw : std::exchange(world_.first<query_cards>()->shuffled_draws, {})) {
        rounds_.note_draw(draw);
    }
    if (card* weather = world_.all<card>().find([](const card& drawn) { return drawn.InstantUse; })) {
        make_board_weather(*weather);
    }
    CardNumbers new_cards;
    for (const card& drawn : world_.all<card>()) {
        if (drawn.ThisCardIsNew) new_cards.push_back(drawn.CardIdNumber);
    }
    handler_.set(handler_.NewCardsForPlayer, card_numbers_text(new_cards));
}

bool Referee::turn_is_open_to(int player) {
    // A refusal leaves Force_Player as it is. If the host won the duel, the joiner's turn is
    // refused here, and the host's next turn passes and clears the right.
    if (turn_spent_ || table_.Force_Player == opponent_of(player)) return false;
    table_.Force_Player = nobody;
    return true;
}

void Referee::pass_without_a_card(int player) {
    turn_spent_ = true;
    lift_what_only_a_play_would(world_, player);
    // Under a rulebook without card counts nobody can win here, and the turn simply ends.
    const auto winner = table_.rulebook.card_counts ? winner_of_dead_game(world_, player) : std::nullopt;
    if (winner) return declare_winner(*winner);
    say(Verdict::ServerSayEndTurn);
}

void Referee::close_play(const Path& walked) {
    put_back_used_cards(world_);
    // Needs a play to be open; both callers test play_ before they call.
    end_play(world_, table_, *play_, walked);
    declare_winner_by_count();
    // Emptied last, because the count above is read from play_.
    play_.reset();
}

bool Referee::declare_winner_by_count() {
    const auto counts = play_ ? play_->counts : std::nullopt;
    if (!counts || (counts->P1CardCount > 0 && counts->P2CardCount > 0)) return false;
    // Counts of 0 and 3 make the joiner the winner, 2 and 0 the host. With 0 and 0 the joiner
    // wins, as the first count is tested first.
    declare_winner(counts->P1CardCount == 0 ? joining_player : hosting_player);
    return true;
}

void Referee::acknowledge(Status status) {
    if (!acknowledged(status)) acknowledge_text(text_of(status));
}

void Referee::acknowledge_text(std::string_view status) {
    // The turn index goes straight after the status: "Foo" at index 1 gives "Foo1".
    const std::string answer = std::string(status) + std::to_string(handler_.player_turn_index);
    // An unchanged answer returns here, which keeps the log from gaining a line every frame.
    if (handler_.server_status == answer) return;
    world_.log("Server Bounce: " + std::string(status) + " <> " + answer);
    handler_.set(handler_.server_status, answer);
}

bool Referee::acknowledged(Status status) const {
    return handler_.answer() == Answer::to(status, handler_.player_turn_index);
}

void Referee::say(Verdict verdict) {
    const Answer answer{verdict, handler_.player_turn_index};
    if (handler_.answer() != answer) handler_.set(handler_.server_status, text_of(answer));
}

void Referee::declare_winner(int player) {
    // Carries the winner's number, which may be the opponent's, where the other answers carry the
    // index of the player at turn.
    handler_.set(handler_.server_status, text_of(Answer{Verdict::YouWon, player}));
}

}  // namespace kestrelan::rules
