/*
 * Plays out duels, in which one player lays a card on a stat and the other attacks it on a stat of
 * its own choice. The defended stat counts one more than the card says, and a tie goes to the
 * attacking card. Results are read from the tokens in AllowSpecialAbilities, from the pile counts
 * and from the referee's answers. The later tests check that the outcome holds when the joiner
 * leaves before the walk is over.
 */
#include <gmock/gmock.h>

#include "practice_table.hpp"
#include "rules/deck/game_deck.hpp"

namespace kestrelan::rules {
namespace {

using testing::EndsWith;
using testing::StartsWith;

/// Answers the tokens of the joiner's attack on the host's card.
std::string duel(const std::string& defender, int defended_stat, const std::string& attacker, int attacked_stat) {
    support::DeckPlan deck = filler_deck();
    // The blank name is dropped and the later ones move up, so stat 2 is "Size" and stat 3 is
    // "Age". Stat 4 has no name left, and a card laid or attacked there brings no duel. The space
    // in a name becomes an underscore, as spaces part the tokens.
    deck.stats = {"Top speed", "", "Size", "Age"};
    PracticeTable table(deck);
    table.give(1, {"Defender", defender});
    table.give(2, {"Attacker", attacker});
    table.play_stat(defended_stat);
    table.end_turn();
    table.play_stat(attacked_stat);
    return table.handler().AllowSpecialAbilities;
}

TEST(Duel, ComparesTheAttackersStat) {
    const struct {
        std::string defender;
        int defended_stat;
        std::string attacker;
        int attacked_stat;
        std::string tokens;
    } cases[] = {
        {"5,9", 2, "5,1", 1, " winner2 existingvalue5 myvalue5 statnameTop_speed animate_as_round_done"},
        {"5,9", 1, "5,1", 1, " winner1 existingvalue6 myvalue5 statnameTop_speed"},
        {"0.14", 1, "1.14", 1, " winner2 existingvalue1.14 myvalue1.14 "},
        {"-0.9", 1, "0", 1, " winner1 existingvalue0.1 myvalue0 "},
        {"10,9", 2, "9,1", 1, " winner1 existingvalue10 myvalue9 "},
        {"1,-3", 1, "1,-3.5", 2, " winner1 existingvalue-3 myvalue-3.5 statnameSize"},
        {",,7", 1, "1,,6", 3, " winner1 existingvalue7 myvalue6 statnameAge"},
        {"1,tall", 1, "1", 2, " winner2 existingvalue0 myvalue0 "},
        {"1,1,1,1", 1, "2,2,2,2", 4, " firstplayer"},
        {"1,1,1,1", 4, "2,2,2,2", 1, " firstplayer"},
        // Nine digits, as the editor takes them, are each a value of their own.
        {"123456790,1", 2, "123456789,1", 1, " winner1 existingvalue123456790 myvalue123456789 "},
        {"123456789", 1, "123456790", 1, " winner2 existingvalue123456790 myvalue123456790 "},
    };
    // A defender of "0.14" on its defended stat counts 1.14 and ties with 1.14, so player 2 wins.
    // Against "5,1" a defended 5 counts 6 and holds. Text that is not a number, and a value that
    // is absent, both count as 0.
    for (const auto& c : cases) {
        EXPECT_THAT(duel(c.defender, c.defended_stat, c.attacker, c.attacked_stat), StartsWith(c.tokens))
            << c.defender << " against " << c.attacker;
    }
}

class FourCards : public testing::Test {
protected:
    /// Whatever is dealt, the attacker loses on the defender's stat and wins on the other.
    PracticeTable table{support::deck({"Speed", "Size"}, {{"A", "1,1"}, {"B", "1,1"}, {"C", "1,1"}, {"D", "1,1"}})};

    int pile_of(int player) { return table.world().first<query_cards>()->count(player); }

    void lay_defender() {
        table.play_stat(1);
        table.end_turn();
    }
};

TEST_F(FourCards, TheWinnerTakesBothCardsAndPlaysNext) {
    lay_defender();
    EXPECT_EQ(table.handler().AllowSpecialAbilities, " firstplayer2 secondplayer2");
    // The centre of stat zone 1, which the host chose.
    EXPECT_EQ(table.world().first<card>()->AffectPlayersInZoneData, "300,100");
    const std::string defender = std::to_string(table.world().first<card>()->CardIdNumber);

    EXPECT_EQ(table.play_stat(2), "NoMoreStepsLeft2");
    EXPECT_EQ(table.handler().SpecialCardsUsed, defender);
    EXPECT_THAT(table.handler().AllowSpecialAbilities, EndsWith(" firstplayer1 secondplayer3"));
    // The joiner was dealt two cards, played one and took both from the table: 2 - 1 + 2 = 3.
    EXPECT_EQ(pile_of(2), 3);
    EXPECT_FALSE(table.world().exists<card>());
    table.end_turn();

    EXPECT_EQ(table.begin_turn(), "ServerSayEndTurn1");
    table.end_turn();
    lay_defender();
    // The joiner is the defender now, on stat 1. The host attacks that raised stat with its last
    // card, 1 against 2, and has nothing left.
    EXPECT_EQ(table.play_stat(1), "YouWon2");
}

TEST_F(FourCards, ADuelStandsWhenTheJoinerDropsOutBeforeItsEnd) {
    lay_defender();
    table.begin_turn();
    table.choose({{table.hand_card(2)}, stat_zone(2)});
    table.drop_joiner();
    // The choice alone settles the duel, so the cards are counted for the joiner though its walk
    // never began. The turn stays with player 2 until a joiner is seated again and can end it.
    EXPECT_EQ(pile_of(2), 3);
    EXPECT_EQ(table.handler().player_turn_index, 2);

    table.seat_joiner();
    EXPECT_EQ(table.begin_turn(), "ServerSayEndTurn2");
    table.end_turn();
    EXPECT_EQ(table.begin_turn(), "ServerSayEndTurn1");
    table.end_turn();
    EXPECT_EQ(table.begin_turn(), "SelectCard2");
}

TEST(Duel, AJoinerCannotDodgeALossByLeaving) {
    PracticeTable table(support::deck({"Speed"}, {{"A", "1"}, {"B", "1"}}));
    table.play_stat(1);
    table.end_turn();
    table.begin_turn();
    // The defender counts 2 on this stat against 1, and this is the joiner's only card, so the
    // loss also decides the game.
    table.choose({{table.hand_card(2)}, stat_zone(1)});
    table.drop_joiner();
    EXPECT_EQ(table.handler().server_status, "YouWon1");

    table.seat_joiner();
    EXPECT_EQ(table.begin_turn(), "YouWon1");
}

}  // namespace
}  // namespace kestrelan::rules
