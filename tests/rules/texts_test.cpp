/*
 * Checks the texts that carry game state against the functions that read them: answers, board
 * choices, duel tokens and stat tables. Where a writer stands beside a reader, the same value is
 * written and parsed back, so the two must change together. The other cases pin what comes back
 * for empty, overlong or malformed text.
 */
#include <gmock/gmock.h>

#include "rules/cards/stats.hpp"
#include "rules/turn/abilities.hpp"
#include "rules/turn/choices.hpp"
#include "rules/turn/status.hpp"

namespace kestrelan::rules {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;

TEST(Answers, ReadAsTheyTravel) {
    const std::pair<std::string, Answer> answers[] = {
        {"2", Answer::to(Status::idle, 2)},
        {"WaitForReciveSelectedCard1", Answer::to(Status::WaitForReciveSelectedCard, 1)},
        {"Done2", Answer::to(Status::Done, 2)},
        {"GotTraped2", {Verdict::GotTraped, 2}},
        {"YouWon1", {Verdict::YouWon, 1}},
    };
    for (const auto& [text, answer] : answers) {
        EXPECT_EQ(parse_answer(text), answer) << text;
        EXPECT_EQ(text_of(answer), text);
    }
    EXPECT_EQ(parse_answer(""), Answer{});
    // An unrecognised word followed by a number too long to hold gives unknown and 0.
    EXPECT_EQ(parse_answer("Dancing99999999999"), Answer::to(Status::unknown, 0));
}

TEST(Choices, AreWrittenAsTheyTravel) {
    std::string zones;
    append_board_choice(zones, {12, {640, 360.5}});
    append_board_choice(zones, {7, {-1, 0}});
    EXPECT_EQ(zones, "12,640,360.5|7,-1,0");
    EXPECT_THAT(parse_board_choices(zones),
                Optional(ElementsAre(BoardChoice{12, {640, 360.5}}, BoardChoice{7, {-1, 0}})));
    EXPECT_THAT(parse_path("1,2||3,4|"), Optional(ElementsAre(Vec2{1, 2}, Vec2{3, 4})));
    EXPECT_THAT(parse_card_numbers(""), Optional(IsEmpty()));
    // An empty list parses to no numbers, whereas a word fails the parse.
    EXPECT_FALSE(parse_card_numbers("none"));
    EXPECT_FALSE(parse_path("1,2,3"));
    EXPECT_TRUE(lists_card("12,7", 7));
    // Entries are compared whole, so the 2 inside 12 does not count.
    EXPECT_FALSE(lists_card("12,7", 2));
}

TEST(Tokens, KeepSignsAndFractionsWhateverTheStatIsCalled) {
    // These names contain the words that mark the tokens themselves, so a plain search for a
    // marker could stop inside the name.
    for (const std::string stat : {"Top speed", "winner1", "myvalue", "firstplayer", "statname"}) {
        const Abilities played{DuelOutcome{2, stat, 1.5, -3}, false, CardCounts{0, 12}};
        std::string tokens;
        append_duel(tokens, *played.duel);
        append_counts(tokens, *played.counts);
        EXPECT_EQ(parse_abilities(tokens), played) << tokens;
    }
    EXPECT_FALSE(parse_abilities(" statnameuse_others_place").use_others_place);
    EXPECT_EQ(parse_abilities(" winner2 animate_as_round_doneuse_others_place firstplayer1"),
              (Abilities{{}, true, {}}));
}

TEST(StatText, PairsTheStatsAfterTheFirstAndReadsValuesByPosition) {
    // The empty name is dropped before values are matched, so C is third and takes 3.5; the empty
    // second value keeps its place and gives B 0.
    EXPECT_EQ(stat_text(stats_of("A,B,,C,D,,,", "1,,3.5")), "A : 1#B : 0      C : 3.5#D : 0");
    EXPECT_EQ(stat_text(stats_of("none", "1")), "");
    EXPECT_EQ(stats_of("A,B,C,D,E,F,G,H,I,J,K", "").size(), 10u);
    EXPECT_EQ(stat_text(stats_of("A,B", "1,2,3")), "A : 1#B : 2");
}

}  // namespace
}  // namespace kestrelan::rules
