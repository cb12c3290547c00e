/*
 * Pins conversions from text to colours and from numbers to text by tables of input and expected
 * output.
 */
#include "toolbox/conversions.hpp"

#include <gtest/gtest.h>

namespace kestrelan::toolbox {
namespace {

TEST(Conversions, HexColoursInEitherCaseWithFForWhatIsNoDigit) {
    // Missing places read as F just like wrong characters, so "1g-2" becomes 1, F, F, 2, F, F.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"#FF8000", 0xff8000}, {"09AF30", 0x09af30}, {"#ab80c0", 0xab80c0}, {"1g-2", 0x1ff2ff}, {"", 0xffffff}};
    for (const auto& [text, rgb] : cases) EXPECT_EQ(make_color_hex(text), Color::rgb(rgb)) << text;
    EXPECT_EQ(make_color_hex(0), colors::white);
}

TEST(Conversions, ThousandsAreGroupedByDigitsAlone) {
    // Fractions are rounded down, not towards zero: 999.9 gives 999, but -123455.5 gives -123,456.
    const std::pair<double, const char*> cases[] = {
        {999.9, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-123, "-123"}, {-123455.5, "-123,456"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(string_thousands(value), text);
}

TEST(Conversions, LargeNumbersGetASuffix) {
    // Without a suffix the fraction is dropped before the decimals are added, hence 999.0.
    // Negative numbers get no suffix, and beyond q the number itself grows.
    const std::pair<double, const char*> cases[] = {{999.9, "999.0"},  {1500, "1.5k"}, {2e6, "2.0m"},
                                                    {1.26e9, " 1.3b"}, {1e12, "1.0t"}, {2e18, "2000.0q"},
                                                    {-5000, "-5000.0"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(string_abbrev_real(value, 1), text);
}

TEST(Conversions, ZeroesPadButNeverCut) {
    EXPECT_EQ(string_zeroes(7, 2), "07");
    EXPECT_EQ(string_zeroes(123, 2), "123");
}

}  // namespace
}  // namespace kestrelan::toolbox
