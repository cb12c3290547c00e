/*
 * Tests the keywords in a card's function text by playing short games and comparing each with a
 * one-line story. A Case lists the turns, tell plays them on a fresh table with filler piles, and
 * tell_play turns the referee's results for one play into a word. The players alternate from the
 * host on, so the odd turns are the host's and the even ones the joiner's. The tests at the end
 * cover chance, by running over many seeds, and the limits of the numbers.
 */
#include <gmock/gmock.h>

#include <ostream>

#include "practice_table.hpp"
#include "rules/turn/abilities.hpp"

namespace kestrelan::rules {
namespace {

using support::CardPlan;

CardPlan walk(int steps, std::string function = "") {
    return support::board_card("", "Walk", std::move(function), steps);
}
CardPlan trap(std::string function, int steps = 0) {
    return support::board_card("", "Trap", std::move(function), steps);
}
CardPlan special(std::string function) {
    return support::board_card("", "Special", std::move(function));
}
CardPlan weather(std::string function) {
    return support::board_card("", "Weather", std::move(function));
}

// The first card is the main one and the rest go along as extras. The path and the chosen place
// are place indices, where 0 is the start.
struct Turn {
    std::vector<CardPlan> cards;
    std::vector<int> path{};
    std::optional<int> chosen_place{};
};

/// The players take the turns in order, the host first. The story has a word for each: the steps allowed, or "skipped"
/// or "passed". After a "|" it counts the cards that are left on the table.
struct Case {
    std::string keyword;
    std::vector<Turn> turns;
    std::string story;
};

// GoogleTest finds this by its name and shows the keyword when a case fails, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const Case& example, std::ostream* out) {
    *out << example.keyword;
}

std::string tell_play(PracticeTable& table, const Turn& turn, const std::vector<card*>& hand) {
    table.choose({hand, turn.chosen_place ? std::optional(place(*turn.chosen_place)) : std::nullopt});
    const server_handler& results = table.handler();
    // The results have to be read before the walk, whose reports may change them. No used card
    // means that the referee did not let the play count, which is a different thing from a play
    // with 0 steps.
    std::string word = results.PlayedCardsUsed.empty() ? "skipped" : std::to_string(results.AllowSteps);
    if (parse_abilities(results.AllowSpecialAbilities).use_others_place) word += "+anywhere";
    if (!results.AutoSetPosTo.empty()) word += "+jump" + results.AutoSetPosTo;
    // The walk answers with the status that cut it short, so a trap on the path shows up although
    // the walk is closed afterwards.
    if (table.walk(turn.path).starts_with("GotTraped")) word += "+caught";
    return word;
}

std::string tell(const std::vector<Turn>& turns, std::uint64_t seed = 1) {
    PracticeTable table(filler_deck(), seed);
    std::string story;
    for (const Turn& turn : turns) {
        // The cards are in the hand before the turn begins, because the referee decides by the
        // hand whether the player may select at all. A turn that it passes over leaves them there,
        // so they can still count for a later turn.
        std::vector<card*> hand;
        for (const CardPlan& plan : turn.cards) hand.push_back(&table.give(table.current().my_player_number, plan));
        story += (table.begin_turn().starts_with("SelectCard") ? tell_play(table, turn, hand) : "passed") + " ";
        table.end_turn();
    }
    return story + "| " + std::to_string(table.on_the_table().size());
}

const Turn plain{{walk(3)}};
const Turn skip_trap{{trap("other_reduce_turn")}};
const Turn slow_trap{{trap("reduce_step_next_card 2")}};

// "add_step 4" gives 4 steps whatever the card says, to a walk of 9 as to a card of none.
// "reduce_step 2" makes 5 into 3 but stops at 0 for a walk of 1. A card that removes the weather
// already escapes it in its own play, hence 3 and not 1. For clouds the weather's number counts
// and the card's does not: 1 + 2 = 3, in spite of the 9. With the walk limit of 3, the joiner's 4
// steps cost it its next turn.
const Case weather_cases[] = {
    {"add_step", {{{weather("add_step 4")}}, {{walk(9)}}, {{special("")}}}, "0 4 4 | 1"},
    // The "add_step" inside it acts too, and its cap leaves no trace of the second helping.
    {"add_step_if_walk", {{{weather("add_step_if_walk 2")}}, {{walk(0)}}}, "0 2 | 1"},
    {"reduce_step", {{{weather("reduce_step 2")}}, {{walk(5), walk(0)}}, {{walk(1)}}}, "0 3 0 | 1"},
    {"anti_weather_card",
     {{{special("anti_weather_card")}}, {{weather("reduce_step 2")}}, plain, plain},
     "0 0 3 1 | 2"},
    {"remove_weather", {{{weather("reduce_step 2")}}, {{walk(3, "remove_weather")}}, plain}, "0 3 3 | 0"},
    {"remove_weather",
     {{{weather("rules_dont_apply")}}, {{walk(1, "remove_weather"), walk(1, "rule_add_step_next_card 5"), walk(1)}}},
     "0 8 | 0"},
    {"rules_dont_apply",
     {{{walk(1, "rule_next_turn_add_step 4")}},
      {{weather("rules_dont_apply")}},
      {{walk(1, "rule_add_step_next_card rule_use_other_player_place 2"), walk(1)}}},
     "1 0 2 | 1"},
    {"dont_save_traps", {{{weather("dont_save_traps")}}, slow_trap, plain}, "0 0 3 | 1"},
    {"if_walk_more_skip_next_turn",
     {{{weather("if_walk_more_skip_next_turn 3")}}, {{walk(4)}}, plain, plain, plain, plain},
     "0 4 3 skipped 3 3 | 1"},
    {"state_cloudy", {{{weather("state_cloudy 2")}}, {{walk(1, "rule_cloudy_add_step 9")}}}, "0 3 | 1"},
    {"rule_cloudy_add_step", {{{weather("state_cloudy 2")}}, {{walk(1, "rule_cloudy_add_step")}}, plain}, "0 3 3 | 1"},
    {"tophat_card", {{{special("tophat_card")}}, plain, plain}, "0 3 3 | 1"},
    {"remove_hats", {{{special("tophat_card")}}, {{weather("remove_hats")}}, plain}, "0 0 3 | 1"},
};

// A skip trap takes one turn and then leaves the table; a card that shrugs it off leaves it lying
// there. Both pieces start on place 0, so a walk to place 2 passes the other piece, while a walk
// to 1 with the other on 2 does not. In the waiting case the host loses two turns and then jumps
// to 1200, which is place 3, the free one behind the joiner on 4. Under the walk ban a hand of
// walks alone is "passed", a mixed play is "skipped" and a lone Special goes through.
const Case skip_cases[] = {
    {"other_reduce_turn", {skip_trap, plain, plain, plain}, "0 skipped 3 3 | 0"},
    {"other_reduce_turn",
     {{{weather("other_reduce_turn")}}, plain, plain},
     "0 3 3 | 1"},  // Nothing would ever lift it.
    {"anti_remove_turn", {skip_trap, {{walk(2, "anti_remove_turn")}}}, "0 2 | 1"},
    {"buff_anti_remove_turn",
     {{{special("buff_anti_remove_turn")}}, skip_trap, plain, skip_trap, plain},
     "0 0 3 0 skipped | 1"},
    {"player_move_skip_next_turn",
     {{{trap("player_move_skip_next_turn")}}, {{walk(0)}}, plain, plain, plain, plain, plain},
     "0 0 3 3 skipped 3 3 | 0"},
    {"pass_player_reduce_turn",
     {{{trap("pass_player_reduce_turn", 2)}, {1, 2}}, plain, plain, plain},
     "2 skipped 3 3 | 0"},
    {"pass_player_reduce_turn",  // Nobody is passed: the walk ends short of the other piece, then does not begin.
     {{{walk(2)}, {1, 2}}, {{trap("pass_player_reduce_turn", 1)}, {1}}, {{trap("pass_player_reduce_turn")}}, plain},
     "2 1 0 3 | 0"},
    {"wait_2_turn_move_to_leader",
     {{{walk(0, "wait_2_turn_move_to_leader")}}, {{walk(4)}, {1, 2, 3, 4}}, plain, plain, plain, plain, plain},
     "0 4 skipped 3 skipped 3 3+jump1200:1000 | 0"},
    {"rule_cant_play_walk_next_turn",  // The turn that the ban ends uses it up.
     {{{walk(5, "rule_cant_play_walk_next_turn")}}, plain, plain, plain, plain},
     "5 3 passed 3 3 | 0"},
    {"rule_cant_play_walk_next_turn",
     {{{walk(5, "rule_cant_play_walk_next_turn")}}, plain, {{special(""), walk(1)}}, plain, plain},
     "5 3 skipped 3 3 | 0"},
    {"rule_cant_play_walk_next_turn",
     {{{walk(5, "rule_cant_play_walk_next_turn")}}, plain, {{special("")}}, plain, plain, {{walk(1)}}},
     "5 3 0 3 3 1 | 0"},
};

// The slowing trap works on the total of a play, 3 + 3 - 2 = 4, and is then used up. The leader's
// cap holds the host, on place 2, to 1 step in two turns; once the joiner steps on to 3 the host
// has its 3 again. For the forced steps, the joiner falls into the slow trap with 3 - 2 = 1, and
// that arms the host's next play: 3 + 4 = 7.
const Case trap_cases[] = {
    {"reduce_step_next_card", {slow_trap, {{walk(3), walk(3)}}, plain}, "0 4 3 | 0"},
    {"only_step_if_walk", {{{trap("only_step_if_walk 1")}}, {{trap("", 4)}}, plain, plain}, "0 4 1 3 | 1"},
    {"choose_board_piece_to_set_trap",
     {{{trap("choose_board_piece_to_set_trap")}, {}, 2}, {{walk(3)}, {1, 2, 3}}, {{walk(3)}, {1, 2, 3}}},
     "0 3+caught 3 | 0"},
    {"leader_force_max_steps_until_passed",
     {{{walk(2)}, {1, 2}},
      {{trap("leader_force_max_steps_until_passed 1")}},
      {{walk(3), walk(3)}},
      {{walk(2)}, {1, 2}},
      plain,
      {{walk(1)}, {3}},
      plain},
     "2 0 1 2 1 1 3 | 0"},
    {"rule_anti_trap_until_next_turn",
     {slow_trap, {{walk(3, "rule_anti_trap_until_next_turn")}}, {{walk(3, "rule_anti_trap_until_next_turn")}}, plain},
     "0 3 3 1 | 1"},
    {"rule_anti_trap_in_next_turn",
     {{{trap("choose_board_piece_to_set_trap")}, {}, 1},
      {{walk(1, "rule_anti_trap_in_next_turn")}, {1}},
      slow_trap,
      {{walk(3)}, {2}}},
     "0 1 0 3 | 2"},
    {"other_in_trap_add_force_step",
     {{{special("other_in_trap_add_force_step 4")}}, plain, slow_trap, plain, plain},
     "0 3 0 1 7 | 0"},
    {"other_in_trap_add_force_step",  // Also armed by a leader trap that its setter is not caught in.
     {{{walk(2)}, {1, 2}},
      {{special("other_in_trap_add_force_step 4"), trap("leader_force_max_steps_until_passed 1")}},
      {{walk(3, "rule_anti_trap_until_next_turn")}},
      plain},
     "2 0 3 7 | 2"},
    {"remove_if_fall_in_trap", {{{special("tophat_card remove_if_fall_in_trap")}}, slow_trap, plain}, "0 0 1 | 0"},
};

// A bonus for the next card is given once: 1 + 1 + 5 + 1 = 8. If no card follows in the same play,
// it waits for the owner's next turn, 3 + 5. The trap's cap comes before the forced steps, so a
// walk of 12 becomes 1 + 2 = 3. Collected steps add up as 3 + 4 = 7, but after a skipped play only
// the 2 from before it count, giving 5. The reduction for all cards takes one from each and stops
// at 0: 2 + 0 + 1 = 3.
const Case step_cases[] = {
    {"rule_add_step_next_card", {{{walk(1, "rule_add_step_next_card 5"), walk(1), walk(1)}}}, "8 | 0"},
    {"rule_add_step_next_card", {{{special("rule_add_step_next_card 5")}}, plain, plain}, "0 3 8 | 0"},
    {"rule_next_card_trap_add_step",
     {{{walk(1, "rule_next_card_trap_add_step 5"), trap("")}}, {{walk(1, "rule_next_card_trap_add_step 5"), walk(1)}}},
     "6 2 | 1"},
    {"rule_next_card_trap_add_step",
     {{{special("rule_next_card_trap_add_step 5")}},
      {{special("rule_next_card_trap_add_step 5")}},
      {{trap("")}},
      plain},
     "0 0 5 3 | 1"},
    {"rule_next_turn_add_step", {{{walk(1, "rule_next_turn_add_step 2")}}, plain, plain}, "1 3 5 | 0"},
    {"rule_next_turn_add_step",  // Forced steps come on top of a trap's cap.
     {{{walk(1, "rule_next_turn_add_step 2")}}, {{trap("only_step_if_walk 1")}}, {{walk(12)}}},
     "1 0 3 | 0"},
    {"rule_next_turn_reduce_step", {{{walk(6, "rule_next_turn_reduce_step 4")}}, plain, plain}, "6 3 0 | 0"},
    {"rule_generate_other_steps", {{{special("rule_generate_other_steps")}}, {{walk(4)}}, plain}, "0 4 7 | 0"},
    {"rule_generate_other_steps",  // A skipped play of its owner stops the collecting.
     {{{special("rule_generate_other_steps")}}, {{trap("other_reduce_turn", 2)}}, plain, {{walk(9)}}, plain},
     "0 2 skipped 9 5 | 0"},
    {"rule_last_player_walk_extra_step",
     {plain, {{trap("rule_last_player_walk_extra_step 2")}}, {{trap("rule_last_player_walk_extra_step 2")}}},
     "3 2 0 | 2"},
    {"other_reduce_step_all_cards",
     {{{special("tophat_card other_reduce_step_all_cards")}}, {{walk(3), walk(0), walk(2)}}, plain},
     "0 3 3 | 1"},
    {"rule_use_other_player_place", {{{walk(2, "rule_use_other_player_place")}}, plain}, "2+anywhere 3 | 0"},
};

class Keywords : public testing::TestWithParam<Case> {};

// Each case gets a table of its own and the default seed, so cases cannot affect one another.
TEST_P(Keywords, ActAsDocumented) {
    EXPECT_EQ(tell(GetParam().turns), GetParam().story);
}

INSTANTIATE_TEST_SUITE_P(Weather, Keywords, testing::ValuesIn(weather_cases));
INSTANTIATE_TEST_SUITE_P(Skips, Keywords, testing::ValuesIn(skip_cases));
INSTANTIATE_TEST_SUITE_P(Traps, Keywords, testing::ValuesIn(trap_cases));
INSTANTIATE_TEST_SUITE_P(Steps, Keywords, testing::ValuesIn(step_cases));

TEST(Keyword, AnAimedTrapHitsAboutHalfTheTimeAndGoesBackWhenItMisses) {
    int hits = 0;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // The trap is aimed at place 0, where the joiner's piece still stands.
        const Turn aimed{{trap("choose_board_piece_to_skip_player_turn")}, {}, 0};
        const std::string story = tell({aimed, plain}, seed);
        EXPECT_THAT(story, testing::AnyOf("0 skipped | 1", "0 3 | 0"));
        hits += story == "0 skipped | 1";
        // Whether it hit or not, nothing of it is left by the third and fourth turns.
        EXPECT_THAT(tell({aimed, plain, plain, plain}, seed), testing::EndsWith(" 3 3 | 0"));
    }
    // An even chance gives 30 of 60, and anything from 18 to 42 passes. The seeds are fixed, so
    // the result does not vary between runs.
    EXPECT_NEAR(hits, 30, 12);
}

TEST(Keyword, ACardsNumberIsAllItsDigitsAndStepsStayWithinTheirBounds) {
    // The digits before and after the keyword are read together, "1" and "2" as 12.
    EXPECT_EQ(tell({{{walk(0, "1 rule_add_step_next_card 2"), walk(0)}}}), "12 | 0");
    // The huge number is cut to 1000 steps. The card of -5 counts as 0, so that it does not eat
    // into the 2 of the card beside it.
    EXPECT_EQ(tell({{{walk(0, "rule_add_step_next_card 99999999999"), walk(0)}}, {{walk(-5), walk(2)}}}), "1000 2 | 0");

    // A total of -1 would never count as ready.
    const CardPlan debt = support::board_card("", "Special", "rule_generate_other_steps", -1);
    EXPECT_EQ(tell({{{debt}}, {{walk(0)}}, {{walk(0)}}}), "0 0 0 | 0");
}

}  // namespace
}  // namespace kestrelan::rules
