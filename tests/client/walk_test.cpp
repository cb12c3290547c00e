// Walking on the board by presses.
#include "app/rooms/board_map.hpp"
#include "rules/board/board_queries.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/turn/choices.hpp"
#include "table.hpp"

namespace kestrelan::client {
namespace {

using rules::Status;
using testing::SizeIs;

class Walk : public Table {
protected:
    // The view has to be switched before a place is clicked, as a click is converted to the screen
    // by where the camera stands at that moment.
    void begin_walk(Player& player, const char* view = "Show board") {
        await(player, Status::WalkSteps);
        press(player, view);
    }

    // The 60 frames let the piece arrive. A click that comes while a step is still running is
    // ignored.
    void step_onto(Player& player, std::size_t place) {
        click(player, places[place]);
        match->run(60);
    }

    /// A trap that guards the place, lying on the host's board.
    void set_trap(std::size_t place) {
        runtime::World& world = host().world();
        rules::add_cards(world, {{.id = 1, .type = "Trap", .function = "choose_board_piece_to_set_trap"}}, 0, false);
        // Takes the first card found on the board for the new trap, so no other card may lie
        // there, and a match can have one trap set this way.
        rules::card& trap = *world.all<rules::card>().find([](const rules::card& card) { return card.on_board(); });
        // The zone and the text have to name the same place, and both are set before the card is
        // published.
        trap.AffectPlayersInZone = rules::place_zone_at(world, places[place]);
        trap.AffectPlayersInZoneData = rules::position_text(places[place]);
        trap.publish();
    }

    /// What the read-out of the steps left shows.
    static std::string steps_shown(Player& player) {
        // The number is found by position: it is the text whose centre lies within the last
        // read-out drawn. Without a read-out, or without a text in it, the result is empty and
        // matches no number.
        const std::vector<Rect> read_out = player.sees(SpriteId::steps);
        if (read_out.empty()) return "";
        for (const sim::Drawn& drawn : player.device.screen().drawn()) {
            if (drawn.type == sim::Drawn::Type::text && read_out.back().contains(drawn.box.centre())) return drawn.text;
        }
        return "";
    }

    // The first is the start, and the next three are its neighbours.
    const std::vector<Vec2> places = app::board_places();
};

TEST_F(Walk, EachPressOnANeighbourIsOneStepAndThePathIsSent) {
    sit_down(equal_walks(2));
    await(host(), Status::WalkSteps);
    match->run(40);
    EXPECT_TRUE(host().sees_lit("Show board"));
    begin_walk(host(), "Players");
    EXPECT_FALSE(host().sees_lit("Show board"));
    EXPECT_THAT(host().sees(SpriteId::board_light), SizeIs(3));

    // None of these three clicks may cost a step.
    click(host(), places[0]);
    click(host(), places[2] + Vec2{480, 0});
    click(host(), places[3] + Vec2{160, 230});
    EXPECT_EQ(piece(host()).NewSteps, 2) << "its own place, the meadow, and a place further on";

    // The second click comes three frames after the first, while the piece is still moving, so 2
    // steps become 1 and not 0.
    click(host(), places[2]);
    click(host(), places[1]);
    EXPECT_EQ(piece(host()).NewSteps, 1) << "one step at a time";
    match->run(60);
    step_onto(host(), 3);
    // The path lists the places entered, in order and without the start: place 2, then place 3.
    EXPECT_EQ(piece(host()).PositionsWalkedOnTheBoard, "640,1240|960,1240");
    match->run(20);
    EXPECT_EQ(rules::piece_of(joiner().world(), 1)->position(), places[3]);
}

TEST_F(Walk, EndTurnLetsTheRunningStepFinish) {
    sit_down(equal_walks(5));
    begin_walk(host());
    EXPECT_TRUE(host().sees_lit("End Turn"));
    EXPECT_FALSE(joiner().sees_lit("End Turn"));
    click(host(), places[1]);
    // Five steps were allowed and one is begun, so nothing but this press can end the turn. The
    // host is still in WalkSteps 35 frames later, because the step has to arrive first.
    press(host(), "End Turn");
    EXPECT_EQ(piece(host()).status(), Status::WalkSteps);
    await(joiner(), Status::GiveNewCards);
    EXPECT_EQ(piece(host()).position(), places[1]);
}

TEST_F(Walk, ATrapEndsTheWalkAndTheStepsLeftStayOnShow) {
    sit_down(equal_walks(3));
    set_trap(1);
    begin_walk(host());
    EXPECT_EQ(steps_shown(host()), "3");
    click(host(), places[1]);
    // Waits for the turn to pass to the joiner. The read-out has to keep 3 - 1 = 2 even then.
    await([&] { return referee(host()).player_turn_index == 2; });
    EXPECT_TRUE(host().device.system().logged("Player walked into a trap"));
    EXPECT_EQ(piece(host()).PositionsWalkedOnTheBoard, rules::position_text(places[1]));
    EXPECT_EQ(steps_shown(host()), "2");
}

/// A piece that stands on a trap stops without waiting for the referee, whose word comes late over a slow link: here it
/// never comes, as the host's copy of the piece stands elsewhere.
TEST_F(Walk, APieceThatStandsOnATrapTakesNoStep) {
    sit_down(equal_walks(1));
    begin_walk(host());
    // Uses up the host's single step, which passes the turn to the joiner.
    step_onto(host(), 1);
    begin_walk(joiner());
    piece(joiner()).move_to(places[3]);  // As a jump would have left it.
    set_trap(3);
    // The trap was laid in the host's world, and the joiner can't heed it before its own copy has
    // come.
    await([&] {
        return joiner().world().all<rules::card>().find([](const rules::card& card) { return card.on_board(); });
    });
    // The start is a neighbour of place 3, so without the trap this would be a valid step.
    click(joiner(), places[0]);
    match->run(90);
    EXPECT_EQ(piece(joiner()).position(), places[3]);
    EXPECT_EQ(piece(joiner()).NewSteps, 1);
    EXPECT_EQ(steps_shown(joiner()), "1");
}

TEST_F(Walk, BeforeItsPieceIsKnownTheReadOutShowsTheRefereesSteps) {
    // Without sit_down, which would run past the short time in which the joiner has a referee but
    // no piece of its own.
    match.emplace(equal_walks(2));
    const auto piece_unknown = [&] {
        return joiner().world().exists<rules::server_handler>() && !joiner().state().client_globals.player_piece_local;
    };
    await(piece_unknown);
    const int AllowSteps = referee(joiner()).AllowSteps;
    // Rules out that the read-out matches merely because both numbers are still 0.
    EXPECT_NE(AllowSteps, 0);
    EXPECT_EQ(steps_shown(joiner()), std::to_string(AllowSteps));
    EXPECT_EQ(steps_shown(host()), "0") << "the host's own piece is known from the start, with no steps yet";
}

TEST_F(Walk, AnOccupiedPlaceIsOpenOnlyToTheCardThatSaysSo) {
    for (const bool may_share : {false, true}) {
        sit_down(equal_walks(1, may_share ? "rule_use_other_player_place" : ""));
        // The host goes first and stays on place 1. The joiner then tries the same place: it ends
        // there if the card allows it, and otherwise is still on the start.
        for (Player* player : {&host(), &joiner()}) {
            begin_walk(*player);
            step_onto(*player, 1);
        }
        EXPECT_EQ(piece(joiner()).position(), places[may_share ? 1 : 0]);
    }
}

TEST_F(Walk, TheTurnWaitsForAJump) {
    sit_down(equal_cards({"Speed"}, "3"));
    pick(host(), "Speed 3");
    referee(host()).set(referee(host()).AutoSetPosTo, "960:1240");
    await([&] { return piece(host()).TweenAnimating; });
    // In the middle of the jump the piece is drawn at about four times its size, and the status
    // has to hold until it has landed and is back at exactly 1.
    match->run(90);
    EXPECT_NEAR(piece(host()).image_xscale, 4, 0.1);
    EXPECT_EQ(piece(host()).status(), Status::AnimateRemoveTrapCards);
    await([&] { return piece(host()).status() == Status::WalkSteps; });
    EXPECT_EQ(piece(host()).position(), places[3]);
    EXPECT_EQ(piece(host()).image_xscale, 1);
}

}  // namespace
}  // namespace kestrelan::client
