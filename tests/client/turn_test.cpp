// The lock-step with the referee, and choosing a play.
#include "client/table/places.hpp"
#include "rules/deck/dealing.hpp"
#include "table.hpp"

namespace kestrelan::client {
namespace {

using rules::Status;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class LockStep : public Table {};

TEST_F(LockStep, TheHostMovesOnByOneStatusAFrame) {
    sit_down(equal_walks(0));
    // The joiner is through with its part first, so that the host's next four statuses depend on
    // no further wait.
    await([&] { return piece(joiner()).status() == Status::Done; });
    await([&] { return piece(host()).status() == Status::GiveNewCards; });

    std::vector<std::string> statuses;
    // One status is noted after each single frame, so a status that lasted two frames would appear
    // twice in the list, and one passed over within a frame would be missing.
    for (int frame = 0; frame < 4; ++frame) {
        match->step();
        statuses.push_back(piece(host()).current_status);
    }
    EXPECT_THAT(statuses, ElementsAre("ResetAll", "SetNewCardsInfo", "SelectCard", "WaitForReciveSelectedCard"));

    match->run(1);
    // The two flags say which device takes the step, host first. With the joiner held still for
    // 100 frames the host has to stay where it is, and it goes on to Done once both run again.
    for (int frame = 0; frame < 100; ++frame) match->step(true, false);
    EXPECT_EQ(piece(host()).status(), Status::WaitForReciveSelectedCard) << "the joiner has not seen the play";
    await([&] { return piece(host()).status() == Status::Done; });
}

// The digit that ends an answer is the number of the player it is meant for, and the joiner is 2.
// From SelectCard, "ServerSayEndTurn2" therefore leads to Done, while "ServerSayEndTurn1" changes
// nothing. The same answer also changes nothing from idle or MyTurn, where the joiner's turn has
// not begun.
TEST_F(LockStep, AnAnswerThatEndsSomethingActsOnlyWithinTheTurn) {
    struct Case {
        Status before;
        const char* answer;
        Status after;
    };
    const Case cases[] = {
        {Status::idle, "ServerSayEndTurn2", Status::idle},
        {Status::idle, "GotTraped2", Status::idle},
        {Status::MyTurn, "ServerSayEndTurn2", Status::MyTurn},
        {Status::MyTurn, "GotTraped2", Status::MyTurn},
        {Status::Done, "GotTraped2", Status::Done},
        {Status::SelectCard, "ServerSayEndTurn1", Status::SelectCard},
        {Status::SelectCard, "ServerSayEndTurn2", Status::Done},
        {Status::WalkSteps, "GotTraped2", Status::NoMoreStepsLeft},
        {Status::RefillCards, "NoMoreStepsLeft2", Status::RefillCards},
    };
    sit_down(equal_cards({"Speed"}, "3"));
    match->run(30);
    for (const Case& each : cases) {
        // Status and answer are both forced, and then the joiner alone takes one frame. The host's
        // referee gets no frame in which to send another answer, so what is read afterwards is the
        // reaction to this pair.
        piece(joiner()).current_status = text_of(each.before);
        referee(joiner()).server_status = each.answer;
        match->step(false, true);
        EXPECT_EQ(piece(joiner()).status(), each.after) << text_of(each.before) << " on " << each.answer;
    }
}

TEST_F(LockStep, ACardThatArrivesAfterItsAnswerStillReachesTheHand) {
    sit_down(equal_cards({"Speed"}, "3"));
    pick(host(), "Speed 3");
    await(joiner(), Status::SelectCard);
    // Dealt on the host for player 2, when the joiner has already been told to select a card and
    // so no longer waits for new ones.
    rules::add_cards(host().world(), {{.id = 1, .name = "Latecomer", .desc = "3"}}, 2, false);
    match->run(60);

    const auto* late =
        joiner().world().all<rules::card>().find([](auto& card) { return card.CardText == "Latecomer"; });
    ASSERT_TRUE(late);
    EXPECT_EQ(late->position(), spot(joiner().world(), Kind::card_place));
}

class Choosing : public Table {};

TEST_F(Choosing, OnlyTheZonesOfTheCardsStatsCount) {
    sit_down(equal_cards({"Speed", "Size", "Song"}, "3,,1.5"));
    match->run(120);
    // The empty second value of "3,,1.5" is shown as 0, and still gets a zone of its own.
    for (const char* label : {"Speed 3", "Size 0", "Song 1.5"}) EXPECT_TRUE(host().shows(label)) << label;
    const std::vector<Rect> zones = host().sees(SpriteId::stat_zone);
    ASSERT_THAT(zones, SizeIs(3));

    // Escape opens the exit window over the zones. Their places were noted beforehand, so the
    // click lands exactly where a zone lay and would choose a stat if the window let it through.
    host().device.controls().tap(Key::escape);
    match->run(40);
    host().device.controls().click(zones.front().centre());
    match->run(3);
    EXPECT_EQ(piece(host()).status(), Status::SelectCard) << "under the exit window";
    press(host(), "No");
    match->run(10);

    press(host(), "Show board");
    EXPECT_TRUE(host().sees_lit("Your cards"));
    click(host(), spot(host().world(), Kind::board_stop));
    EXPECT_EQ(piece(host()).status(), Status::SelectCard) << "on a place of the board";

    // Read before the press, while the card is still sure to be in the hand. The play that is sent
    // begins with this number.
    const int card = hand_card(host(), 1)->CardIdNumber;
    press(host(), "Size 0");
    EXPECT_EQ(piece(host()).SelectedBoardPieces, std::to_string(card) + ",2992,2036");
}

TEST_F(Choosing, WithoutStatNamesNoZoneIsAskedFor) {
    sit_down(equal_walks(1));
    // The joiner gets a card that asks for a stat although the deck names none. Its turn has to
    // reach WalkSteps without a press, and with an empty selection.
    rules::add_cards(host().world(), {{.id = 1, .function = "choose_stats_number", .steps = 1}}, 2, false);
    await(host(), Status::WalkSteps);
    match->run(2);
    press(host(), "End Turn");
    await(joiner(), Status::WalkSteps);
    EXPECT_EQ(piece(joiner()).SelectedBoardPieces, "");
}

TEST_F(Choosing, ZonesThatWereStillToComeStayOutAfterAQuickPick) {
    // Set up by hand, because sit_down waits for both pieces and here the host is meant to choose
    // while it is still alone.
    match.emplace(equal_cards({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, "1"),
                  support::MatchSetup{.joiner_waits = true});
    host().hands_off = true;
    match->run(50);
    EXPECT_TRUE(host().shows("Waiting for the other player"));
    // Pressed directly and not by pick, which would first run three seconds and let the zones come
    // to rest. After 50 frames some of the ten are still on their way, and those must not turn up
    // later.
    host().device.press("A 1");
    match->run(200);
    EXPECT_THAT(host().sees(SpriteId::stat_zone), IsEmpty());
}

TEST_F(Choosing, KeywordsInviteExtraCardsWhileTheRulesApply) {
    struct Case {
        const char* function;
        const char* others;  // Of the two other cards in the hand.
        const char* weather;
        int cards_played;
    };
    const Case cases[] = {
        {"", "", "", 1},
        {"rule_place_extra_card", "", "", 3},  // The two others lie under one press.
        {"rule_place_all_cards", "", "", 3},
        {"rule_place_extra_card rule_place_all_cards", "", "rules_dont_apply", 1},
        // Each invites another, until none is left that was not chosen already.
        {"rule_place_extra_card", "rule_place_extra_card", "", 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.function) + " with " + each.others);
        sit_down(equal_walks(1));
        await(host(), Status::WalkSteps);
        const rules::CardRecord other{.id = 1, .function = each.others, .steps = 1};
        // The three cards have one step each, so the joiner's NewSteps afterwards counts the cards
        // played: 3 when both others were invited, 1 when none was. They are dealt during the
        // host's walk, before the joiner has to choose.
        rules::add_cards(host().world(), {{.id = 1, .function = each.function, .steps = 1}, other, other}, 2, false);
        // A weather card is laid out in every case, but with an empty function it switches nothing
        // off.
        rules::add_cards(host().world(), {{.id = 1, .type = "Weather", .function = each.weather}}, 0, false);
        match->run(20);
        press(host(), "End Turn");

        await(joiner(), Status::SelectCard);
        match->run(60);
        // The card chosen first has no hint, so three cards played show two hints.
        EXPECT_THAT(joiner().sees(SpriteId::card_hint), SizeIs(each.cards_played - 1));
        click(joiner(), spot(joiner().world(), Kind::card_place));
        await(joiner(), Status::WalkSteps);
        EXPECT_EQ(piece(joiner()).NewSteps, each.cards_played);
    }
}

}  // namespace
}  // namespace kestrelan::client
