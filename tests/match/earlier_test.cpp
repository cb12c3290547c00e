// The earlier referee and the earlier client, in a room of their own.
#include <gmock/gmock.h>

#include "app/rooms/board_map.hpp"
#include "client/earlier/client_handler_old.hpp"
#include "client/room/buttons.hpp"
#include "client/room/highlights.hpp"
#include "client/room/screen_overlay.hpp"
#include "client/table/places.hpp"
#include "support/match.hpp"
#include "ui/view/view_move.hpp"

namespace kestrelan::support {
namespace {

using client::spot;
using rules::Status;

// Plays the older handlers in a room that is laid out here, in place of the game's usual one. The
// fixture defines that room for both players through the match's in_menus hook, and the tests then
// act by clicks and button presses on whichever player has hands_off set, while the match plays
// the other. Clicks are given in room coordinates and turned into screen ones, so the view has to
// be where the test expects it.
constexpr Vec2 room_size = frame_size * 5;

void populate(app::GameState& game) {
    runtime::World& world = game.world;
    const auto at = [](double x, double y) { return runtime::Placement{room_size / 2 + Vec2{x, y}}; };
    // The offset grows before it is used, so the seats stand 400, 800 and 1200 from the centre.
    for (double x = 0; const Kind seat : {Kind::card_place_2, Kind::card_place_3, Kind::card_place_4}) {
        world.create<client::Seat>(at(x += 400, -900), seat);
    }
    // Starts at -800 for the same reason: the seven places run from -400 to 2000 in steps of 400.
    for (double x = -800; const Kind place : {Kind::card_buff, Kind::card_buff_2, Kind::card_buff_3, Kind::card_buff_4,
                                              Kind::card_weather, Kind::card_traps, Kind::card_traps_used}) {
        world.create<runtime::Object>(at(x += 400, -450), place);
    }
    world.create<runtime::Object>(at(-400, 50), Kind::card_place);
    world.create<runtime::Object>(at(400, 50), Kind::card_played);

    for (const Kind kind :
         {Kind::board_creator, Kind::query_cards, Kind::DB, Kind::server_handler, Kind::server_handler_old}) {
        world.create(kind, {});
    }
    // A walk is counted from here, so the piece has to start on the first place of the board.
    world.create(Kind::player_piece, {.at = app::board_places().front()});
    world.create<client::client_handler_old>({}, game.rules_globals, game.client_globals);

    world.create<client::Lights>({.depth = 200}, game.client_globals);
    world.create<client::CardHints>({.depth = -100}, game.client_globals);
    auto& overlay = world.create<client::screen_overlay>({});
    overlay.pin(world.create<client::show_board>({.at = {0, 0}}, game.client_globals));
    overlay.pin(world.create<client::turn_done>({.at = {400, 0}}, game.client_globals));
    world.create<ui::create_camera>({});
}

class Earlier : public testing::Test {
protected:
    // The lambda keeps a reference to the player's state, which must outlive the room's
    // definition.
    static void build_room(Player& player) {
        app::GameState& game = player.state();
        game.world.define_room(Room::zelt_rom_demo, {.size = room_size, .populate = [&game] { populate(game); }});
    }

    /// Until the host may choose its first card.
    void begin() {
        // Set before the wait, or the match would play the host's first card itself.
        match.host().hands_off = true;
        ASSERT_TRUE(match.run_until([&] { return !match.host().sees(SpriteId::card_hint).empty(); }));
        match.run(60);
    }

    static rules::player_piece& piece(Player& player) { return *player.state().client_globals.player_piece_local; }

    // Uses the view as it is at this moment, and then runs three steps so that the click has been
    // handled when the caller looks.
    void click(Player& player, Vec2 in_room) {
        player.device.controls().click(player.world().view().to_screen()(in_room));
        match.run(3);
    }

    // Six equal cards of four steps, so it doesn't matter which one a player draws. The two
    // references below are taken from the match, which must therefore be declared before them.
    Match match{deck({}, std::vector(6, board_card("Stride", "Walk", "", 4))), {.in_menus = build_room}};
    Player& host = match.host();
    Player& joiner = match.joiner();
};

TEST_F(Earlier, ThePlayerChoosesTheCardAndEndsTheTurn) {
    begin();
    ASSERT_TRUE(match.run_until([&] { return joiner.in_game_room() && joiner.world().exists<rules::card>(); }));
    rules::card& card = *host.world().first<rules::card>();
    const Vec2 hand = spot(host.world(), Kind::card_place);
    EXPECT_EQ(piece(host).status(), Status::SelectCard);
    EXPECT_EQ(card.position(), (hand - Vec2{0, 10})) << "a new card";

    click(host, hand);
    // Choosing the card lifts it from 10 to 40 above its spot, as y grows downwards.
    EXPECT_EQ(card.position(), (hand - Vec2{0, 40}));
    match.run(120);
    EXPECT_EQ(joiner.world().first<rules::card>()->position(), spot(joiner.world(), Kind::card_played));
    // On either screen the first seat belongs to the other player.
    EXPECT_EQ(host.world().first<client::Seat>()->player_number, 2);
    EXPECT_EQ(joiner.world().first<client::Seat>()->player_number, 1);

    // The turn takes two presses: the first brings the host to AllDoneTimeToEndTurn, and the
    // second passes the turn to the joiner.
    host.device.press("End Turn");
    match.run(300);
    EXPECT_EQ(piece(host).status(), Status::AllDoneTimeToEndTurn);
    host.device.press("End Turn");
    EXPECT_TRUE(match.run_until([&] { return piece(joiner).status() == Status::SelectCard; }));
}

TEST_F(Earlier, ATrapOnAChosenZoneStopsAWalkAndTheGoalEndsTheGame) {
    begin();
    // Turns the host's drawn card into a trap before it is chosen. With no steps of its own it
    // moves nobody.
    rules::card& trap = *host.world().first<rules::card>();
    trap.CardType = "Trap";
    trap.CardFunction = "choose_board_piece_to_set_trap";
    trap.CardSteps = 0;
    click(host, trap.position());
    EXPECT_TRUE(host.sees_lit("Show board"));
    host.device.press("Show board");
    match.run(35);
    const std::vector<Vec2> places = app::board_places();
    click(host, places[3]);

    // The match finishes the host's turn, and the test now plays the joiner.
    host.hands_off = false;
    joiner.hands_off = true;
    ASSERT_TRUE(match.run_until([&] { return joiner.in_game_room() && !joiner.sees(SpriteId::card_hint).empty(); }));
    joiner.device.press("Show board");
    match.run(35);
    click(joiner, spot(joiner.world(), Kind::card_place));
    ASSERT_TRUE(match.run_until([&] { return !joiner.sees(SpriteId::board_light).empty(); }));
    // The trap lies on places[3], so the third click must do nothing: the walked list holds two
    // positions and the piece stays on the second.
    for (const std::size_t place : {2, 3, 5}) {
        click(joiner, places[place]);
        match.run(60);
    }
    EXPECT_TRUE(host.device.system().logged("Player walked into a trap"));
    EXPECT_EQ(piece(joiner).PositionsWalkedOnTheBoard, "640,1240|960,1240");
    EXPECT_EQ(piece(joiner).position(), places[3]);

    // With both players back in the match's hands either may win, so the checks follow whoever
    // did.
    joiner.hands_off = false;
    match.run_until_over();
    const bool host_won = host.shows("Winner");
    EXPECT_TRUE(joiner.shows(host_won ? "Loser" : "Winner"));
    EXPECT_TRUE(rules::reached_goal(piece(host_won ? host : joiner)));
}

}  // namespace
}  // namespace kestrelan::support
