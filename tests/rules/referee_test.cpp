/*
 * Tests the referee as a partner in a dialogue: a player reports a status, and the answer is that
 * status with the player's number behind it, or a verdict such as "YouWon1". The first tests
 * follow a regular turn and the results that go with each answer. Later ones cover players who
 * leave and return, reports that break the order, and games in which nobody can play on. The
 * Rounds tests feed hand-made tables and draws to the watch for endless games, without a referee.
 * The last test runs the older kind of referee.
 */
#include <gmock/gmock.h>

#include "practice_table.hpp"
#include "rules/referee/rounds.hpp"

namespace kestrelan::rules {
namespace {

using support::board_card;
using testing::ElementsAre;

const auto three_steps = board_card("Stroll", "Walk", "", 3);

// Walks through one whole turn. The results are held by reference, so each check sees what the
// latest report left in them.
TEST(Referee, AnswersEachStatusOfATurnWithItsResults) {
    PracticeTable table(support::deck({"Speed"}, {three_steps, three_steps}));
    const server_handler& results = table.handler();
    EXPECT_EQ(results.server_status, "ResetWhenNewTurn1");
    EXPECT_EQ(results.CardStats, "Speed");
    EXPECT_EQ(results.serverDBFilenameTag, "TESTDECK");
    EXPECT_EQ(table.report("WaitForDownloadDeck"), "WaitForDownloadDeck1");

    EXPECT_EQ(table.report("GiveNewCards"), "GiveNewCards1");
    const std::string drawn = std::to_string(table.hand_card(1)->CardIdNumber);
    EXPECT_EQ(results.NewCardsForPlayer, drawn);
    EXPECT_TRUE(results.cards_given());
    // A report lasts two frames, yet the exchange is logged once.
    EXPECT_EQ(table.host.device.system().times_logged("Server Bounce: GiveNewCards <> GiveNewCards1"), 1);

    EXPECT_EQ(table.report("ResetAll"), "ResetAll1");
    EXPECT_TRUE(results.results_cleared());
    EXPECT_EQ(table.report("SelectCard"), "SelectCard1");
    EXPECT_EQ(table.choose({{table.hand_card(1)}}), "WaitForReciveSelectedCard1");
    EXPECT_TRUE(results.results_ready());
    EXPECT_EQ(results.PlayedCardsUsed, drawn);
    // Joined, so that one comparison shows all four to be empty.
    EXPECT_EQ(results.TrapCardsUsed + results.ComboCardsUsed + results.SpecialCardsUsed + results.AutoSetPosTo, "");

    EXPECT_EQ(table.walk({1, 2, 3}), "NoMoreStepsLeft1");
    // The played card leaves the hand at the end of the walk, and the refill after it draws a new
    // one.
    EXPECT_EQ(table.hand_card(1), nullptr);
    EXPECT_EQ(table.report("RefillCards"), "RefillCards1");
    EXPECT_EQ(results.NewCardsForPlayer, std::to_string(table.hand_card(1)->CardIdNumber));

    table.end_turn();
    EXPECT_EQ(results.server_status, "ResetWhenNewTurn2");
    EXPECT_TRUE(results.turn_is_reset());
    EXPECT_EQ(table.piece(1).current_status, "");
}

TEST(Referee, NeverAnswersAheadOfTheDataThatItNeeds) {
    PracticeTable table;
    table.report("GiveNewCards");
    // A leftover choice from an earlier turn. While it stands the referee repeats its last answer,
    // and it goes on as soon as the number is cleared.
    table.piece(1).SelectedCardNumber = 7;
    EXPECT_EQ(table.report("ResetAll"), "GiveNewCards1");
    table.piece(1).SelectedCardNumber = no_card;
    EXPECT_EQ(table.report("ResetAll"), "ResetAll1");

    // The zones still read "none", so the choice is not complete and the answer stays at
    // "ResetAll1".
    EXPECT_EQ(table.choose(table.hand_card(1)->CardIdNumber, "", "none"), "ResetAll1");
    EXPECT_EQ(table.choose({{table.hand_card(1)}}), "WaitForReciveSelectedCard1");
    table.report("WalkSteps");
    // No path has been sent, so the walk is not closed and the card is still in the hand.
    EXPECT_EQ(table.report("NoMoreStepsLeft"), "WalkSteps1");
    EXPECT_NE(table.hand_card(1), nullptr);
}

TEST(Referee, ListsEachUsedCardWhereThePlayersLookForIt) {
    PracticeTable table;
    // Lays a card directly: as a lasting effect for a player, or as a plain board card when the
    // board owns it. Answers its number, which is what the result lists contain.
    const auto lay = [&](int owner, const std::string& type, const std::string& function) {
        card& laid = table.give(owner, board_card("", type, function));
        laid.buff_card = owner != the_board;
        return std::to_string(laid.CardIdNumber);
    };
    const std::string fog = lay(the_board, "Weather", "");
    const std::string mud = lay(the_board, "Trap", "only_step_if_walk 5");
    const std::string charm = lay(1, "Special", "buff_anti_remove_turn");
    const std::string curse = lay(1, "Trap", "player_move_skip_next_turn");
    table.piece(1).ReducedTurn = 1;
    // Given first but chosen second, so that the list of played cards is not simply the order in
    // which they came to the hand.
    card& second = table.give(1, board_card("", "Walk", "remove_weather", 6));
    card& first = table.give(1, board_card("", "Walk", "", 6));

    table.begin_turn();
    table.choose({{&first, &second}});
    const server_handler& results = table.handler();
    EXPECT_EQ(results.PlayedCardsUsed, card_numbers_text({first.CardIdNumber, second.CardIdNumber}));
    EXPECT_EQ(results.ComboCardsUsed, fog);
    // A card can be listed more than once, as the mud and the charm are here, and the tests fix
    // the order too.
    EXPECT_EQ(results.TrapCardsUsed, curse + "," + mud + "," + mud);
    EXPECT_EQ(results.SpecialCardsUsed, charm + "," + charm);
    // Two walks of 6 make 12, which the mud limits to 5.
    EXPECT_EQ(results.AllowSteps, 5);
    table.walk();
    // All six cards are used up by this play, the lasting ones included.
    EXPECT_FALSE(table.world().exists<card>());
}

TEST(Referee, TheGoalWinsAtTheEndOfTheWalk) {
    PracticeTable table;
    table.begin_turn();
    table.choose({{table.hand_card(1)}});
    // Standing on the goal during the walk only gets the plain acknowledgement. The win is
    // declared by the report that closes the walk.
    table.piece(1).move_to(place(goal_place));
    EXPECT_EQ(table.report("WalkSteps"), "WalkSteps1");
    EXPECT_EQ(table.walk(), "YouWon1");
}

TEST(Referee, AGoalThatDropsPastAPieceWinsNothing) {
    PracticeTable table;
    auto& board = static_cast<map_01&>(*table.world().create(Kind::map_01, {}));
    table.piece(1).move_to(place(goal_place));
    EXPECT_EQ(table.play_stat(1), "NoMoreStepsLeft1");
    // Until this call the goal counts for nothing, even with the piece standing on it. The same
    // status, reported once more, then wins.
    board.Window_MainReady();
    EXPECT_EQ(table.report("NoMoreStepsLeft"), "YouWon1");
}

TEST(TurnOrder, ADoneThatOutlastsTheOtherPlayersTurnCountsOnce) {
    PracticeTable table;
    table.end_turn();
    table.host.run(2);
    player_piece& joiner = table.piece(2);
    joiner.set_status(Status::Done);
    while (table.handler().turn_counter < 2) table.host.run();

    // What the host sees of a joiner who has not yet heard that its turn is over.
    table.piece(1).current_status = "MyTurn";
    // Both players now repeat "Done" in each frame. The host's own moves the counter from 2 to 3
    // and hands the turn to the joiner, whose old "Done" must not be taken for the end of this new
    // turn.
    for (int frame = 0; frame < 5; ++frame) {
        joiner.set_status(Status::Done);
        table.host.run();
        table.piece(1).set_status(Status::Done);
    }
    EXPECT_EQ(table.handler().turn_counter, 3);
    EXPECT_EQ(table.handler().player_turn_index, 2);
}

TEST(Referee, SendsAJoinerWhoReturnsBackToThePlaceThatItLeft) {
    PracticeTable table;
    // Ends the host's turn and lets the joiner choose a card, since the jump is part of the
    // results of a play.
    const auto next_jump_of_joiner = [&] {
        table.end_turn();
        table.begin_turn();
        table.choose({{table.hand_card(2)}});
        return table.handler().AutoSetPosTo;
    };
    // Off the centre, at 1430, to show that the return goes to the centre of the place: 300 + 300
    // * 4 = 1500.
    table.piece(2).move_to(place(4) + Vec2{-70, 0});
    table.piece(2).ReducedTurn = 1;
    table.host.run();
    // Leaving twice without playing in between shows that a return by itself does not use up the
    // remembered place or the skipped turn.
    for (int times = 0; times < 2; ++times) {
        table.drop_joiner();
        table.seat_joiner();
    }

    EXPECT_EQ(next_jump_of_joiner(), "1500:1000");
    EXPECT_EQ(table.handler().PlayedCardsUsed, "") << "the skip that it owed";
    table.piece(2).move_to(place(4));
    table.walk({5});
    table.end_turn();
    // The jump is given once. After the joiner has played a turn of its own, it stays where it
    // walked.
    EXPECT_EQ(next_jump_of_joiner(), "");
}

/// A referee that does not keep the turn for a player who has gone.
struct ImpatientOrder final : turn_base_server {
    ImpatientOrder(runtime::World& world, net::Engine& engine) : turn_base_server(world, Kind::object, engine) {}
    void create() override { mp_sync(); }
    void begin_step() override { turn_base_server_STEP_BEGIN(false, as_many_as_pieces); }
};

TEST(TurnOrder, CanPassOverAPlayerWhoHasGoneAndLiftThatPlayersSkipTraps) {
    PracticeTable table;
    // The endings "by 2" and "by 1" tell the traps apart in the list of function texts. What ties
    // a trap to the player who set it is parent_player_number_last.
    table.give(the_board, board_card("", "Trap", "other_reduce_turn by 2")).parent_player_number_last = 2;
    table.give(the_board, board_card("", "Trap", "other_reduce_turn by 1")).parent_player_number_last = 1;
    auto& order = table.world().create<ImpatientOrder>({}, table.host.engine);
    order.player_turn_index = 2;
    table.drop_joiner();
    // The turn passes to player 1, and the trap set by the player who has gone is lifted with it.
    // The other trap keeps lying.
    EXPECT_EQ(order.player_turn_index, 1);
    EXPECT_THAT(table.on_the_table(), ElementsAre("other_reduce_turn by 1"));
}

TEST(UntrustedPlayer, AChoiceOutsideTheHandOrBeyondReadingIsAPlayThatIsNotAllowed) {
    const struct {
        std::string main_card, extras, zones;
    } choices[] = {
        {"THEIRS", "", ""},         {"-7", "", ""},         {"MINE", "THEIRS", ""},
        {"MINE", "MINE", ""},       {"MINE", "x", ""},      {"MINE", "MORE,MORE", ""},
        {"MINE", "", "THEIRS,1,2"}, {"MINE", "", "MINE,1"}, {"MINE", "1e99", ""},
        {"MINE", "", "MINE,nan,2"},
    };
    for (const auto& choice : choices) {
        PracticeTable table;
        const std::pair<std::string, card*> names[] = {{"MINE", &table.give(1, three_steps)},
                                                       {"MORE", &table.give(1, three_steps)},
                                                       {"THEIRS", &table.give(2, three_steps)}};
        // Swaps the names for the real card numbers, which are only known once the table has dealt
        // the cards. Text without a name, such as "-7" or "nan", stays as it is.
        const auto numbered = [&](std::string text) {
            for (const auto& name : names) {
                text = runtime::replace_all(text, name.first, std::to_string(name.second->CardIdNumber));
            }
            return text;
        };
        SCOPED_TRACE(choice.main_card + " " + choice.extras + " " + choice.zones);
        table.begin_turn();
        EXPECT_EQ(table.choose(std::stoi(numbered(choice.main_card)), numbered(choice.extras), numbered(choice.zones)),
                  "WaitForReciveSelectedCard1");
        EXPECT_EQ(table.handler().AllowSteps, 0);
        EXPECT_EQ(table.handler().PlayedCardsUsed, "");
        EXPECT_EQ(table.walk(), "NoMoreStepsLeft1");
        EXPECT_EQ(table.world().all<card>().count(), 3);
    }
}

TEST(UntrustedPlayer, StatusesOutOfOrderGainNothing) {
    PracticeTable table;
    // An unknown status is merely echoed. A verdict that a player reports for itself comes back
    // empty, with nothing but the player's number.
    EXPECT_EQ(table.report("Dancing"), "Dancing1");
    EXPECT_EQ(table.report("YouWon"), "1");
    EXPECT_EQ(table.walk(), "NoMoreStepsLeft1");

    card& hat = table.give(1, board_card("", "Special", "tophat_card"));
    card& second = table.give(1, three_steps);
    table.choose({{&hat}});
    table.report("Dancing");
    // The choice of the hat already stands for this turn. An unknown status in between does not
    // open it again, so a second choice gets the order to end the turn, and only the hat reaches
    // the table.
    EXPECT_EQ(table.choose({{&second}}), "ServerSayEndTurn1");
    table.end_turn();
    EXPECT_THAT(table.on_the_table(), ElementsAre("tophat_card"));
}

TEST(DeadEnd, WhenNobodyCanPlayAgainTheCountDecides) {
    const auto hat = board_card("Hat", "Special", "tophat_card");
    PracticeTable table(support::deck({}, {hat, hat, hat}));
    // The host has two of the three hats. After three plays both hands and piles are empty and the
    // hats lie on the table, two against one.
    for (int plays = 0; plays < 3; ++plays) {
        table.play_stat(1);
        table.end_turn();
    }
    EXPECT_EQ(table.begin_turn(), "YouWon1");

    PracticeTable empty(support::deck({}, {}));
    empty.drop_joiner();
    // With the joiner away the game is not decided, and the host is only told to end its turn.
    // Once the joiner is back, neither side has a card, and the tie goes against the joiner, who
    // is at turn.
    EXPECT_EQ(empty.begin_turn(), "ServerSayEndTurn1");
    empty.end_turn();
    empty.seat_joiner();
    EXPECT_EQ(empty.begin_turn(), "YouWon1");
}

TEST(DeadEnd, ASkipTrapGoesWhenItsSetterHasNoCardLeftToLiftItWith) {
    PracticeTable table(support::deck({}, {}));
    // Laid out as a lasting effect, so that the trap is the card that the host plays.
    table.give(1, board_card("", "Special", "tophat_card")).buff_card = 1;
    table.give(1, board_card("", "Trap", "other_reduce_turn"));
    table.give(2, three_steps);
    for (int plays = 0; plays < 2; ++plays) {
        table.play_stat(1);
        table.end_turn();
    }
    // The joiner was skipped and keeps its card. The host has nothing left to play, so its next
    // turn passes, and after that the joiner's same card brings its 3 steps.
    EXPECT_EQ(table.handler().AllowSteps, 0);
    EXPECT_EQ(table.begin_turn(), "ServerSayEndTurn1");
    table.end_turn();
    table.play_stat(1);
    EXPECT_EQ(table.handler().AllowSteps, 3);
}

TEST(DeadEnd, ACardWithoutATypeCanBePlayed) {
    PracticeTable table;
    table.give(1, board_card("", "", "", 2));
    EXPECT_EQ(table.begin_turn(), "SelectCard1");
}

/// The host's thorns, after the first, each take the one step of the next; the joiner can never play again.
struct Thorns {
    int steps = 1;
    int copies = 2;
    int wearinesses = 1;  // The joiner's lasting effects, which only its own next play would use up.
};

/// Plays the host's only card and passes the joiner's turn, round after round, until the game ends or never does.
std::string play_rounds(const Thorns& thorns, int rounds = 6) {
    PracticeTable table(
        support::deck({}, {board_card("Thorn", "Trap", "reduce_step_next_card 1", thorns.steps, thorns.copies)}));
    for (int held = 0; held < thorns.wearinesses; ++held) {
        table.give(2, board_card("Weary", "Walk", "rule_next_turn_reduce_step 1")).buff_card = 1;
    }
    for (int round = 0; round < rounds && table.handler().answer().verdict != Verdict::YouWon; ++round) {
        EXPECT_EQ(table.play_stat(1), "NoMoreStepsLeft1");
        EXPECT_EQ(table.handler().AllowSteps, round == 0 ? thorns.steps : thorns.steps - 1);
        table.report("RefillCards");
        table.end_turn();
        // The end of the game can already be declared when the host passes the turn on, before the
        // joiner begins.
        if (table.handler().answer().verdict == Verdict::YouWon) break;
        EXPECT_EQ(table.begin_turn(), "ServerSayEndTurn2");
        table.end_turn();
    }
    return table.handler().server_status;
}

TEST(Endless, AWalkThatCanOnlyComeRoundEndsAsOneThatNobodyCanPlayOn) {
    // It comes round at the start of the joiner's second turn. The host holds one thorn in the hand and the other on
    // the board, against the joiner's lasting effect: a tie, which the joiner loses, being at turn.
    EXPECT_EQ(play_rounds({}), "YouWon1");
    // A third thorn lies on the host's draw pile.
    EXPECT_EQ(play_rounds({.copies = 3}), "YouWon1");
    // Counted as above, without the thorn on the board, the host has two cards against the
    // joiner's three effects.
    EXPECT_EQ(play_rounds({.copies = 3, .wearinesses = 3}), "YouWon2");
}

TEST(Endless, APlayerWhoMayWalkKeepsTheGameGoingEvenWithoutAStep) {
    // With 2 steps a thorn still leaves 1, so the same position may return through twenty rounds
    // without an end. The last answer is simply the start of the host's next turn.
    EXPECT_EQ(play_rounds({.steps = 2}, 20), "ResetWhenNewTurn1");
}

TEST(Endless, TablesThatDifferInAnythingTheRulesReadOfACardAreDifferentTables) {
    using Change = std::function<void(card&)>;
    const Change changes[] = {
        [](card& c) { c.CardText = "Rose"; },
        [](card& c) { c.CardDesc = "9"; },
        [](card& c) { c.CardFunction = "rule_next_turn_reduce_step 1"; },
        [](card& c) { c.CardType = "Trap"; },
        [](card& c) { c.AffectPlayersInZoneData = "640,1240"; },
        [](card& c) { c.parent_player_number = 2; },
        [](card& c) { c.CardSteps = 4; },
        [](card& c) { c.buff_card = 1; },
        [](card& c) { c.CardDBID = 99; },
        [](card& c) { c.ThisCardIsNew = !c.ThisCardIsNew; },
        [](card& c) { c.InstantUse = true; },
        [](card& c) { c.ComboCard = true; },
        [](card& c) { c.SpecialCardUsed = true; },
        [](card& c) { c.DontRemoveThisCardAtEnd = true; },
        [](card& c) { c.new_owner = 2; },
        [](card& c) { c.CardDesc_data = "9"; },
        [](card& c) { c.parent_player_number_last = 2; },
        [](card& c) { c.AffectPlayers = {2}; },
        [](card& c) { c.AffectPlayer_savedinfo = 3; },
        [](card& c) { c.ActivateBuffCardNextTurn = true; },
        [](card& c) { c.StillActive = true; },
        [](card& c) { c.TurnCounter = 1; },
    };
    PracticeTable table;
    card& held = table.give(1, {"Thorn", "1"});
    const Table rules{};
    const TableView before = view_of_table(table.world(), rules, 1);
    // Each change has to alter the view on its own, and undoing it has to bring back the first
    // view. A field that the rules read needs an entry in this list.
    for (const Change& change : changes) {
        SCOPED_TRACE(&change - changes);
        const CardRuleState kept = held.rule_state();
        change(held);
        EXPECT_NE(view_of_table(table.world(), rules, 1), before);
        // Assigns the base part alone, which restores what the rules read and leaves the rest of
        // the card as it is.
        static_cast<CardRuleState&>(held) = kept;
        EXPECT_EQ(view_of_table(table.world(), rules, 1), before);
    }
    // The number is not part of the view. If it were, a table that comes round with newly numbered
    // cards would never be recognised.
    held.CardIdNumber += 7;  // Drawn by chance.
    EXPECT_EQ(view_of_table(table.world(), rules, 1), before);
}

/// Tables told apart by whose turn it is, and draws by the record that they took.
TableView at_turn_of(int player) {
    TableView table;
    table.player_at_turn = player;
    return table;
}

TEST(Endless, ComesRoundOnlyOnceEachDrawHasBeenSeenToTakeAllThatItCould) {
    Rounds rounds;
    EXPECT_FALSE(rounds.come_round(at_turn_of(1)));
    // The list holds the records that could have been drawn, and the number behind it is the one
    // that was.
    rounds.note_draw({{7, 8}, 8});
    EXPECT_FALSE(rounds.come_round(at_turn_of(1)));  // As it was, but the shuffle could have put 7 first.
    rounds.note_draw({{8, 7}, 7});
    EXPECT_FALSE(rounds.come_round(at_turn_of(2)));  // A table not yet left.
    EXPECT_TRUE(rounds.come_round(at_turn_of(1)));

    // A choice of the player's starts the watch again.
    rounds.note_chance();
    // After the chance both tables count as unseen, although they were met above. The third call
    // finds table 2 again with no draw left open.
    EXPECT_FALSE(rounds.come_round(at_turn_of(2)));
    EXPECT_FALSE(rounds.come_round(at_turn_of(1)));
    EXPECT_TRUE(rounds.come_round(at_turn_of(2)));

    // So does a turn that goes otherwise than before, from the same table with the same draws.
    EXPECT_FALSE(rounds.come_round(at_turn_of(3)));
    // Table 2 led to table 1 the first time and to table 3 now. The watch has therefore started
    // afresh, and table 2 is new to it.
    EXPECT_FALSE(rounds.come_round(at_turn_of(2)));
}

TEST(EarlierReferee, KnowsNeitherDuelsNorCountsAndEndsTheGameInMidWalk) {
    PracticeTable table(support::deck({"Speed"}, {{"Only", "1"}}), 1, Kind::server_handler_old);
    // Under the newer rules this card could be drawn into a duel; with the older referee it is
    // only one more card in the world.
    table.give(2, {"Defender", "0"}).buff_card = 1;

    EXPECT_EQ(table.play_stat(1), "NoMoreStepsLeft1");
    EXPECT_EQ(table.handler().AllowSpecialAbilities, "");
    EXPECT_EQ(table.handler().CardStats, "none");
    // The host's card has left the world after its play, and the one on the joiner's side is
    // untouched.
    EXPECT_EQ(table.world().all<card>().count(), 1);
    table.end_turn();
    EXPECT_EQ(table.begin_turn(), "ServerSayEndTurn2");
    table.end_turn();

    table.begin_turn();
    table.choose({{table.hand_card(1)}});
    table.piece(1).move_to(place(goal_place));
    // This referee declares the win while the walk is still going on, where the other one waits
    // for "NoMoreStepsLeft".
    EXPECT_EQ(table.report("WalkSteps"), "YouWon1");
}

}  // namespace
}  // namespace kestrelan::rules
