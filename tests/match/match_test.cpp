// Whole matches, from the launch of both programs to "Winner" and "Loser", played by presses alone.
#include <gmock/gmock.h>

#include "client/table/places.hpp"
#include "rules/board/board_queries.hpp"
#include "rules/referee/server_handler.hpp"
#include "support/match.hpp"

namespace kestrelan::support {
namespace {

using namespace std::chrono_literals;
using rules::Status;

// Each test builds a match from a small deck, lets it run to a result or to a chosen moment, and
// compares what the two players show. The decks are made so that the way a game ends is known
// beforehand, while the winner is mostly read from the screens. Several games are played on a
// plain link and again on this one, which loses a quarter of the packets, doubles a quarter and
// delays them, and must come to the same kind of end.
constexpr sim::Link bad_wifi{.loss = 0.25, .duplication = 0.25, .delay = 250ms, .jitter = 100ms};

// No two birds share a value in a stat, so a duel can't tie. Three of them lead one stat with a 9,
// and Crow is second in every stat with its 5.
DeckPlan birds() {
    return deck({"Speed", "Size", "Song"},
                {{"Kestrel", "9,2,1"}, {"Heron", "3,9,2"}, {"Lark", "4,1,9"}, {"Crow", "5,5,5"}});
}

// Plain walks of two to five steps without any function, so nothing holds a piece back from the
// goal.
DeckPlan walks() {
    return deck({}, {board_card("Hop", "Walk", "", 2, 3), board_card("Stride", "Walk", "", 3, 3),
                     board_card("Glide", "Walk", "", 4, 3), board_card("Dive", "Walk", "", 5, 3)});
}

// Call it once the game is over. It also checks that the screens agree: unless the host shows
// "Winner", the joiner must, so two losers fail here.
Player& winner_of(Match& match) {
    const bool host_won = match.host().shows("Winner");
    EXPECT_TRUE(match.joiner().shows(host_won ? "Loser" : "Winner"));
    return host_won ? match.host() : match.joiner();
}

Status status_of(Player& player) {
    const auto piece = player.state().client_globals.player_piece_local;
    // There may be no piece yet, or none while a player is away; idle lets the waits below ask at
    // any time.
    return piece ? piece->status() : Status::idle;
}

TEST(Duel, TieGoesToTheAttacker) {
    // The cards are equal in Size, 2 against 2, and differ in Speed, 9 against 5. The joiner plays
    // Size.
    Match match(deck({"Speed", "Size"}, {{"Hare", "9,2"}, {"Fox", "5,2"}}));
    match.host().choose_stat("Speed");
    match.joiner().choose_stat("Size");
    match.run_until_over();
    EXPECT_TRUE(match.joiner().shows("Winner"));
    EXPECT_TRUE(match.host().shows("Loser"));
}

TEST(Duel, TheWinnerHoldsEveryCardOnAnyLink) {
    for (const sim::Link& link : {sim::Link{}, bad_wifi}) {
        Match match(birds(), {.seed = 2, .link = link});
        match.run_until_over();
        match.run(120);
        // Four is the whole deck of birds. The 120 steps before give the count time to reach the
        // screen.
        EXPECT_THAT(winner_of(match).device.screen().texts(), testing::Contains("4"));
    }
}

TEST(Walk, TheFirstOnTheGoalWinsOnAnyLink) {
    for (const sim::Link& link : {sim::Link{}, bad_wifi}) {
        Match match(walks(), {.seed = 3, .link = link});
        match.run_until_over();
        const int winner = winner_of(match).state().rules_globals.ThisPlayerNumber;
        for (Player* player : {&match.host(), &match.joiner()}) {
            for (const auto& piece : player->world().all<rules::player_piece>()) {
                // Checks both ways on both screens: the winner's piece is on the goal and the
                // loser's is not.
                EXPECT_EQ(rules::reached_goal(piece), piece.my_player_number == winner);
            }
        }
    }
}

/// After the first play each player sets a snare that takes the one step of the other's next card, for ever.
DeckPlan snares() {
    const auto snare = [](std::string name) {
        return board_card(std::move(name), "Trap", "reduce_step_next_card 1", 1, 2);
    };
    return deck({}, {snare("Bramble"), snare("Thorn")});
}

TEST(Ending, AWalkThatCanNeverMoveOnEndsOnBothScreensOnAnyLink) {
    for (const sim::Link& link : {sim::Link{}, bad_wifi}) {
        Match match(snares(), {.link = link});
        match.run_until_over();
        // Both pieces are where the first play left them.
        EXPECT_LT(match.host().world().first<rules::server_handler>()->turn_counter, 12);
        for (const auto& piece : match.host().world().all<rules::player_piece>()) {
            EXPECT_FALSE(rules::reached_goal(piece));
        }
        // The joiner holds a card in the hand and one on the side pile, while the host's second lies on the board.
        EXPECT_TRUE(match.joiner().shows("Winner"));
        EXPECT_TRUE(match.host().shows("Loser"));
    }
}

TEST(Ending, AWalkThatStillMovesGoesOnToTheGoal) {
    // Two steps less one leave one, so every card still moves its piece, unlike the snares above,
    // whose single step is taken whole.
    const auto snare = board_card("Briar", "Trap", "reduce_step_next_card 1", 2, 2);
    Match match(deck({}, {snare, snare}));
    match.run_until_over();
    const int winner = winner_of(match).state().rules_globals.ThisPlayerNumber;
    EXPECT_TRUE(rules::reached_goal(*rules::piece_of(match.host().world(), winner)));
}

TEST(Ending, TheResultStaysWhenTheOtherPlayerLeaves) {
    Match match(walks());
    match.run_until_over();
    match.run(60);
    match.host().device.press("End Game");
    // Ten seconds are long enough for the joiner to notice that the host has gone. It must keep
    // the result and open no dialog.
    match.run(10 * steps_per_second);
    EXPECT_FALSE(match.host().running());
    EXPECT_TRUE(match.joiner().shows_result());
    EXPECT_THAT(match.joiner().device.dialogs().messages, testing::IsEmpty());
}

TEST(Ending, AHostThatDiesInMidGameSendsTheJoinerBackToTheStart) {
    Match match(birds());
    ASSERT_TRUE(match.run_until([&] { return status_of(match.joiner()) == Status::SelectCard; }));
    // Ends the host without a goodbye, so the joiner has to find out by itself.
    match.host().kill();
    ASSERT_TRUE(match.run_until([&] { return !match.joiner().in_game_room(); }));
    EXPECT_THAT(match.joiner().device.dialogs().messages,
                testing::Contains("Game Server or Client died! Restarting game..."));
}

/// The joiner drops out when the host's or its own piece has reached a status, and comes back.
class Returning : public testing::TestWithParam<std::tuple<bool, Status>> {};

TEST_P(Returning, TheGameGoesOnToItsEnd) {
    const bool in_own_turn = std::get<bool>(GetParam());
    const Status moment = std::get<Status>(GetParam());
    // Each status gets a seed of its own, which the host's and the joiner's case share.
    Match match(birds(), {.seed = 10 + std::uint64_t(moment)});
    Player& joiner = match.joiner();
    // Passes the joiner's first MyTurn before waiting for the moment itself, so the game is well
    // under way.
    ASSERT_TRUE(match.run_until([&] { return status_of(joiner) == Status::MyTurn; }));
    ASSERT_TRUE(match.run_until([&] { return status_of(in_own_turn ? joiner : match.host()) == moment; }));
    match.run(12);

    // The kind of departure follows from the status: an even value quits and an odd one vanishes.
    match.drop_joiner(int(moment) % 2 == 0 ? Departure::quits : Departure::vanishes);
    match.join();
    // The game may end before the joiner gets to choose again, so that counts as well.
    ASSERT_TRUE(match.run_until([&] { return match.over() || status_of(joiner) == Status::SelectCard; }));
    match.run(45);
    for (const rules::card& card : joiner.world().all<rules::card>()) {
        // A card's place is checked only while the joiner is choosing; in other statuses it may be
        // on the move.
        if (card.in_hand_of(2) && status_of(joiner) == Status::SelectCard) {
            EXPECT_EQ(card.position(), client::spot(joiner.world(), Kind::card_place));
        }
    }
    match.run_until_over();
    // Called for its check that the two screens agree; the winner itself doesn't matter.
    winner_of(match);
}

// Two sides and five statuses make ten games.
INSTANTIATE_TEST_SUITE_P(Joiner, Returning,
                         testing::Combine(testing::Bool(),
                                          testing::Values(Status::GiveNewCards, Status::SelectCard,
                                                          Status::WaitForReciveSelectedCard,
                                                          Status::AnimateRemoveTrapCards, Status::RefillCards)));

}  // namespace
}  // namespace kestrelan::support
