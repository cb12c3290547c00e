/*
 * Follows cards from the deck through the deal, the draw piles and the side pile. Several tests
 * call the query_cards object directly, with decks of identical records, so that only counts and
 * record ids matter; others go through the referee's statuses or the saved deck file. Counts are
 * written as pairs, the host's first.
 */
#include <gmock/gmock.h>

#include <set>

#include "practice_table.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/deck/game_deck.hpp"

namespace kestrelan::rules {
namespace {

using support::board_card;

query_cards& piles(PracticeTable& table) {
    return *table.world().first<query_cards>();
}

support::DeckPlan deck_of(int records, const support::CardPlan& plan) {
    return support::deck({}, std::vector(std::size_t(records), plan));
}

TEST(Deal, GivesTheHostTheLargerHalfInAnOrderThatVaries) {
    std::set<int> first_draws;
    // Nine records cannot be halved, so the host has five of them. Over thirty seeds at least
    // seven of the nine must turn up as the joiner's first draw.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        PracticeTable table(deck_of(9, {"Card"}), seed);
        EXPECT_EQ(count_cards(table.world()), (CardCounts{5, 4}));
        first_draws.insert(piles(table).draw_cards(2, 1).at(0).id);
    }
    EXPECT_GE(first_draws.size(), 7u);
}

TEST(Piles, TheLastDrawTurnsTheSidePileOver) {
    PracticeTable table(deck_of(4, {"Card"}));
    const auto shuffles = [&] { return table.host.device.speakers().times_played(SoundId::card_shuffle); };
    const int first = piles(table).draw_cards(1, 1).at(0).id;
    // A card given back to nobody joins the side pile. The host was dealt two of the four cards,
    // so one is left to draw, and the shuffle is heard when that one is taken, not at the return.
    piles(table).put_back(first, nobody);
    EXPECT_EQ(shuffles(), 0);

    EXPECT_NE(piles(table).draw_cards(1, 1).at(0).id, first);
    EXPECT_EQ(shuffles(), 1);
    EXPECT_EQ(piles(table).draw_cards(1, 1).at(0).id, first);
    EXPECT_THAT(piles(table).draw_cards(1, 1), testing::IsEmpty());
    EXPECT_TRUE(table.host.logged("NO SIDE CARDS EXISTS!!!"));
}

TEST(Piles, SeveralCopiesComeAndGoWithTheirRecord) {
    PracticeTable table(deck_of(2, board_card("Triplet", "Walk", "", 1, 3)));
    int drawn = 0;
    int record = 0;
    while (drawn < 2) {
        const auto rows = piles(table).draw_cards(1, 2 - drawn);
        drawn += int(rows.size());
        record = rows.at(0).id;
    }
    EXPECT_EQ(count_cards(table.world()), (CardCounts{1, 3}));

    // Copies belong to a player through their record. When one copy goes back to player 2, the
    // host's last copy goes over with it, so 1 and 3 become 0 and 5. The unknown id that follows
    // changes nothing.
    piles(table).put_back(record, 2);
    piles(table).put_back(12345, 1);
    EXPECT_EQ(count_cards(table.world()), (CardCounts{0, 5}));
}

TEST(Draw, WeatherGoesStraightToTheBoardOneCardATopUp) {
    PracticeTable table(deck_of(6, board_card("Rain", "Weather", "")));
    for (int turn = 0; turn < 4; ++turn) {
        const runtime::Handle<card> earlier = board_weather(table.world());
        table.report("MyTurn");
        table.report("GiveNewCards");
        EXPECT_EQ(table.handler().NewCardsForPlayer, "");
        EXPECT_EQ(table.hand_card(1), nullptr);
        EXPECT_EQ(table.on_the_table().size(), 1u);
        // The weather of the pass before is gone; in the first pass the handle was empty from the
        // start.
        EXPECT_FALSE(earlier);
    }
}

TEST(GameDeck, IsSavedForTheRecordAndItsOwnFileIsLeftAlone) {
    PracticeTable table;
    auto& files = table.host.device.files().contents;
    const std::string before = files.at("deck1.gdb");
    table.begin_turn();
    table.world().end_game();
    table.host.run();

    tabledb::Database played;
    ASSERT_EQ(load_deck(played, table.world().files(), "db_played.gdb"), tabledb::LoadResult::loaded);
    // Two records of 20 copies make 40, less the one drawn in begin_turn.
    EXPECT_EQ(deck_cards(played).at(0).indeck + deck_cards(played).at(1).indeck, 39);
    EXPECT_EQ(files.at("deck1.gdb"), before);
}

TEST(GameDeck, WithoutAFileEveryDrawFindsNothing) {
    sim::Internet internet(1);
    RulesDevice host(internet, "10.0.0.1");
    ASSERT_TRUE(host.engine.zelt_serverStart(6510, 1));
    host.enter_game_room();
    server_give_player_cards(host.world, 1, true, true);
    EXPECT_TRUE(host.logged("No cards in deck!"));
    EXPECT_FALSE(host.world.message_open());
}

TEST(Cards, NeverShareANumber) {
    PracticeTable table;
    add_cards(table.world(), std::vector(1000, CardRecord{.id = 1}), 1, false);
    std::set<int> numbers;
    for (const card& in_play : table.world().all<card>()) numbers.insert(in_play.CardIdNumber);
    EXPECT_EQ(numbers.size(), 1000u);
}

}  // namespace
}  // namespace kestrelan::rules
