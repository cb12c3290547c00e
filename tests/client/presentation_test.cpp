// Where the cards lie, and how a play is shown.
#include <fmt/core.h>

#include "client/room/read_outs.hpp"
#include "client/table/places.hpp"
#include "rules/deck/dealing.hpp"
#include "table.hpp"

namespace kestrelan::client {
namespace {

using rules::Status;

// Reads "own:opponent's" from the side of the given player, so one state looks mirrored on the two
// devices: "2:4" on the host is "4:2" on the joiner.
std::string counts(Player& player) {
    return player.world().first<my_cards_count>()->MyText + ":" + player.world().first<op_cards_count>()->MyText;
}

// Dereferences what it finds, so call it only while that device has a card marked as `buff_card`.
rules::card& defender(Player& player) {
    return *player.world().all<rules::card>().find([](const rules::card& card) { return card.buff_card; });
}

class Duel : public Table {
protected:
    /// The host's card lies on the table, and the joiner's is about to beat it.
    void attack() {
        sit_down(equal_cards({"Top speed", "winner"}, "-1.5,7"));
        // Neither count is a number yet, so the "3:3" seen later must have arrived during play.
        EXPECT_EQ(counts(joiner()), "x:x");
        pick(host(), "winner 7");
        pick(joiner(), "Top speed -1.5");
    }
};

TEST_F(Duel, BothSeeTheValuesAndTheCardsLeaveTowardsTheWinner) {
    attack();
    EXPECT_EQ(counts(host()), "3:3");
    // Both handles are taken while the card still lies on the table, to follow the same two copies
    // once they fly away.
    const runtime::Handle<rules::card> on_host = defender(host());
    const runtime::Handle<rules::card> on_joiner = defender(joiner());
    await([&] { return !joiner().sees(SpriteId::card_plaque).empty(); });
    match->run(30);
    for (Player* player : {&host(), &joiner()}) {
        // The two cards are equal, so the picked stat reads the same on both and its text must
        // appear exactly twice.
        EXPECT_EQ(std::ranges::count(player->device.screen().texts(), "Top speed -1.5"), 2);
    }
    EXPECT_EQ(counts(host()), "3:3") << "which would give the outcome away";

    // Held back, the joiner can't have the cards taken away before the host has shown them leave.
    for (int frame = 0; frame < 270; ++frame) match->step(true, false);
    // The joiner wins, so the same defender leaves over the top edge on the host, towards the
    // opponent, but past the bottom on the joiner, towards its own side.
    EXPECT_LT(on_host->y, 0);
    // Six cards stay six: one changes hands, which turns 3:3 into 2:4 for the loser and 4:2 for
    // the winner.
    EXPECT_EQ(counts(host()), "2:4");
    await([&] { return piece(joiner()).status() == Status::WalkSteps; });
    EXPECT_GT(on_joiner->y, joiner().world().room_size().y);
    EXPECT_EQ(counts(joiner()), "4:2");
}

// Nine digits are more than a float holds, where 123456789 would turn into 123456792, and more
// than the six that streams print by default. A value that passed through either would no longer
// match the text on the card.
TEST_F(Duel, BothShowNineDigitsAsTheCardsCarryThem) {
    sit_down(equal_cards({"Speed", "Size"}, "123456789,987654321"));
    pick(host(), "Size 987654321");
    pick(joiner(), "Speed 123456789");
    await([&] { return !joiner().sees(SpriteId::card_plaque).empty(); });
    match->run(30);
    for (Player* player : {&host(), &joiner()}) {
        EXPECT_EQ(std::ranges::count(player->device.screen().texts(), "Speed 123456789"), 2);
    }
}

TEST_F(Duel, TheCountsArriveAlsoWhenTheCardsAreTakenAwayEarly) {
    attack();
    await([&] { return piece(joiner()).status() == Status::AnimateRemoveTrapCards; });
    // The host gets every fourth frame, 130 against the joiner's 520. That is under half of the
    // 270 host frames the first test allows for the cards to leave, so here it's the joiner's
    // progress that clears them.
    for (int frame = 0; frame < 520; ++frame) match->step(frame % 4 == 0, true);
    ASSERT_TRUE(host().sees(SpriteId::card_plaque).empty()) << "long before the slow host would have them leave";
    EXPECT_EQ(counts(host()), "2:4");
}

// Only the joiner's copy is destroyed. The turn must still pass, and the counts must still be
// right, so neither may depend on finding that card.
TEST_F(Duel, AMissingDefenderHoldsNothingUp) {
    attack();
    defender(joiner()).destroy();
    await([&] { return referee(host()).turn_counter == 2; });
    EXPECT_EQ(counts(joiner()), "4:2");
}

TEST_F(Duel, TheDefenderIsTheLastListedCardThatThisDeviceHas) {
    sit_down(equal_cards({"Top speed", "winner"}, "-1.5,7"));
    pick(host(), "winner 7");
    await(joiner(), Status::SelectCard);
    match->run(3 * steps_per_second);
    joiner().device.press("Top speed -1.5");
    // Each device in turn, so that the joiner learns the results only once the test has rewritten them.
    rules::server_handler& results = referee(host());
    // The results are looked for after the host's step and again before the joiner's, so the loop
    // ends with the joiner one step behind them. The 600 rounds only keep a failure from hanging.
    for (int frame = 0; frame < 600 && !runtime::contains(results.AllowSpecialAbilities, "winner"); ++frame) {
        match->step(true, false);
        if (!runtime::contains(results.AllowSpecialAbilities, "winner")) match->step(false, true);
    }
    const int on_table = defender(host()).CardIdNumber;
    // `std::stoi` stops at the first character that isn't part of a number, so a list in this
    // field would give its first id.
    const int played = std::stoi(results.PlayedCardsUsed);
    // Some card that the joiner has but that takes no part in the duel, to serve as a wrong
    // candidate for the defender.
    const rules::card* bystander = joiner().world().all<rules::card>().find(
        [&](const rules::card& card) { return card.CardIdNumber != played && card.CardIdNumber != on_table; });
    ASSERT_TRUE(bystander);
    // Read from the end, 99 is a card the joiner lacks and is passed over, so `on_table` is taken.
    // The bystander exists too but stands earlier, so a search from the front would wrongly choose
    // it.
    results.set(results.SpecialCardsUsed, fmt::format("{},{},99", bystander->CardIdNumber, on_table));
    match->step(true, false);

    await([&] { return !joiner().sees(SpriteId::card_plaque).empty(); });
    match->run(30);
    // The stat is written onto the card chosen as defender, with a "#" between name and value; the
    // bystander must keep its blank.
    EXPECT_EQ(rules::card_numbered(joiner().world(), on_table)->CardValue, "Top speed # -1.5");
    EXPECT_EQ(bystander->CardValue, " ");
    await([&] { return piece(joiner()).status() == Status::WalkSteps; });
    EXPECT_GT(rules::card_numbered(joiner().world(), on_table)->y, joiner().world().room_size().y);
}

class Layout : public Table {};

TEST_F(Layout, EveryKindOfCardHasItsPlace) {
    sit_down(equal_cards({"Speed"}, "3"));
    runtime::World& world = host().world();
    // These cards are added to the host's world alone, yet the checks below look for them on both
    // devices, so they must also reach the joiner.
    rules::add_cards(world, {{.id = 1, .name = "Fog", .type = "Weather", .function = ""}}, 0, false);
    for (const char* name : {"Pit", "Net"}) {
        rules::add_cards(world, {{.id = 1, .name = name, .type = "Trap", .function = ""}}, 0, false);
    }
    pick(host(), "Speed 3");
    await(joiner(), Status::SelectCard);
    match->run(60);

    for (Player* player : {&host(), &joiner()}) {
        const auto at = [&](Kind place) { return spot(player->world(), place); };
        const auto named = [&](std::string_view name) {
            return player->world()
                .all<rules::card>()
                .find([&](auto& card) { return card.CardText == name; })
                ->position();
        };
        // The number differs between the devices, so each one expects its own hand card at
        // `card_place` and the other player's at `card_place_2`.
        const int me = piece(*player).my_player_number;
        EXPECT_EQ(hand_card(*player, me)->position(), at(Kind::card_place));
        EXPECT_EQ(hand_card(*player, rules::opponent_of(me))->position(), at(Kind::card_place_2));
        EXPECT_EQ(defender(*player).position(), at(Kind::card_buff));
        EXPECT_EQ(defender(*player).scale(), (Vec2{0.75, 0.75}));
        EXPECT_EQ(named("Fog"), at(Kind::card_weather));
        EXPECT_EQ(named("Pit"), at(Kind::card_traps));
        // A second trap doesn't cover the first but lies 340 to its right, in the order in which
        // they were added.
        EXPECT_EQ(named("Net"), (at(Kind::card_traps) + Vec2{340, 0}));
        EXPECT_GT(std::ranges::count_if(
                      player->device.speakers().played(),
                      [](const sim::Played& sound) { return runtime::contains(sound.playback.file, "card_landing"); }),
                  0);
    }
}

// The comparison is exact: a flight that is cut short must still leave the trap on its place and
// not somewhere along the way.
TEST_F(Layout, ATurnThatOutrunsAFlightLeavesTheCardWhereItBelongs) {
    match.emplace(deck({}, std::vector(4, board_card("Pit", "Trap", "reduce_step_next_card1"))),
                  support::MatchSetup{.joiner_waits = true});
    match->run(120);
    const auto* trap = host().world().all<rules::card>().find([](const rules::card& card) { return card.on_board(); });
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->position(), spot(host().world(), Kind::card_traps));
}

}  // namespace
}  // namespace kestrelan::client
