/*
 * Pins the text a row becomes and the values a line turns back into, first apart and then as a
 * round trip over pairs of awkward values. Splitting by a separator is checked on its own, with
 * empty pieces, a long or empty separator and a limit on the pieces.
 */
#include <gmock/gmock.h>

#include "birds.hpp"
#include "tabledb/csv.hpp"
#include "tabledb/string_parse.hpp"

namespace kestrelan::tabledb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Csv, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(csv_compose_line({"a", "b,c", "say \"hi\"", "x\ny", 12, -0.5, ""}),
              "a,\"b,c\",\"say \"\"hi\"\"\",\"x\ny\",12,-0.5,");
    // Under another separator the comma is plain text, so only the value with the semicolon is
    // quoted.
    EXPECT_EQ(csv_compose_line({"a,b", "c;d"}, ';'), "a,b;\"c;d\"");
    EXPECT_EQ(csv_compose_line({}), "");
}

TEST(Csv, GivesOneMoreValueThanSeparators) {
    const std::pair<std::string_view, Row> cases[] = {
        {"", {}},
        {",", {"", ""}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},
        {R"("a,b","""",c)", {"a,b", "\"", "c"}},
        {R"(5" nail,x")", {"5\" nail", "x\""}},  // Quotes count only at the start of a value.
        {R"("open,)", {"open,"}},
        {"\"", {""}},
    };
    for (const auto& [line, values] : cases) EXPECT_EQ(csv_parse_line(line), values) << line;
    // With the last argument true the values become numbers, and x, which is none, becomes 0.
    EXPECT_EQ(csv_parse_line("1,-2.5,x", ',', true), (Row{1, -2.5, 0}));
}

TEST(Csv, ReadsBackWhatItWrote) {
    const Row awkward{"", "\"", "\"\"", ",", "\",\"", "a\r\nb", " ", "Räv"};
    for (const Value& first : awkward) {
        // Pairs show whether one value's quotes or line break spill over into its neighbour.
        for (const Value& second : awkward) {
            EXPECT_EQ(csv_parse_line(csv_compose_line({first, second})), (Row{first, second}));
        }
    }
}

TEST(StringParse, KeepsOrDropsEmptyPiecesButNeverALastOne) {
    EXPECT_THAT(string_parse(",a,,b,", ",", true), ElementsAre("a", "b"));
    EXPECT_THAT(string_parse(",a,,b,", ",", false), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(string_parse("x||y|z", "||", false), ElementsAre("x", "y|z"));
    EXPECT_THAT(string_parse("", ",", false), IsEmpty());
    EXPECT_THAT(string_parse("abc", "", false), ElementsAre("abc"));
    EXPECT_THAT(string_parse(",a,,b,c", ",", true, 2), ElementsAre("a", "b"));  // The dropped ones do not count.
    // Kept empty pieces do count, so the leading one already fills the limit of 1.
    EXPECT_THAT(string_parse(",a", ",", false, 1), ElementsAre(""));
}

}  // namespace
}  // namespace kestrelan::tabledb
