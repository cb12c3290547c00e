/*
 * Checks the low-level formats: binary fields, Base64, number texts, UTF-8, JSON and INI files.
 * Values are written and read back, and fixed bytes or texts pin the format itself, so a matching
 * mistake in writer and reader would still show. The rest feeds in damaged or hostile input, which
 * must give a failure or a default instead of a partial value.
 */
#include <gmock/gmock.h>

#include "runtime/bytes.hpp"
#include "runtime/ini.hpp"
#include "runtime/json.hpp"
#include "runtime/text.hpp"
#include "sim/files.hpp"

namespace kestrelan::runtime {
namespace {

using namespace std::string_literals;

TEST(Bytes, NumbersAreLittleEndianAndTextsEndInZero) {
    // 1301 is 0x0515 and so travels as 15 05; 1.5 is 0x3fc00000 and ends in c0 3f. The text stops
    // at its inner zero, leaving "å".
    const std::string bytes = "\xfe\x15\x05\xfe\xff\xff\xff\x00\x00\xc0\x3f\xc3\xa5\x00"s;
    EXPECT_EQ(ByteWriter().s8(-2).u16(1301).s32(-2).f32(1.5).text("å\0cut"s).bytes(), bytes);

    ByteReader reader(bytes);
    EXPECT_EQ(reader.s8(), -2);
    EXPECT_EQ(reader.u16(), 1301);
    EXPECT_EQ(reader.s32(), -2);
    EXPECT_EQ(reader.f32(), 1.5);
    EXPECT_EQ(reader.text(), "å");
    EXPECT_TRUE(reader.ok());
}

TEST(Bytes, ShortOrMalformedInputFailsTheReaderForGood) {
    // In turn: too short for the first number, a text with no end, and a text that is not UTF-8.
    // The last still has a byte left, yet u8() gives 0, because a failed reader stays failed.
    for (const std::string& bytes : {"\x01"s, "\x01\x02no end"s, "\x01\x02\xff\0\x03"s}) {
        ByteReader reader(bytes);
        reader.u16();
        EXPECT_EQ(reader.text(), "");
        EXPECT_EQ(reader.u8(), 0);
        EXPECT_FALSE(reader.ok());
    }
}

TEST(Bytes, HalfPrecisionRoundsAndSaturates) {
    // 0x1p-24 is the smallest positive half and 65504 the largest finite one.
    const std::pair<double, std::uint16_t> cases[] = {
        {0, 0x0000}, {1, 0x3c00}, {-2.5, 0xc100}, {0x1p-24, 0x0001}, {0x1p-14, 0x0400}, {65504, 0x7bff},
    };
    for (const auto& [value, bits] : cases) {
        const std::string bytes = ByteWriter().u16(bits).take();
        EXPECT_EQ(ByteWriter().f16(value).bytes(), bytes) << value;
        EXPECT_EQ(ByteReader(bytes).f16(), value);
    }
    EXPECT_EQ(ByteReader(ByteWriter().f16(1e9).bytes()).f16(), 65504);
    // Below 2048 halves lie 1 apart, so 2047.6 rounds up and carries into the next exponent.
    EXPECT_EQ(ByteReader(ByteWriter().f16(2047.6).bytes()).f16(), 2048);
    EXPECT_EQ(saturate<std::uint8_t>(-3), 0);
    EXPECT_EQ(saturate<std::int64_t>(1e300), INT64_MAX);
}

TEST(Base64, EncodesTheStandardFormAndDecodesNothingElse) {
    for (const auto& [bytes, text] : {std::pair{""s, ""}, {"f"s, "Zg=="}, {"fo"s, "Zm8="}, {"\0\xfb\xff"s, "APv/"}}) {
        EXPECT_EQ(base64_encode(bytes), text);
        EXPECT_EQ(base64_decode(text), bytes);
    }
    // Missing, excess or inner padding and spaces are refused.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Zm 8"}) EXPECT_FALSE(base64_decode(text)) << text;
}

TEST(Text, NumbersAreReadWholeAndWrittenShort) {
    EXPECT_EQ(parse_number(" -1.5 "), -1.5);
    // The whole text must be a finite number; 1e999 is refused because it overflows a double.
    for (const char* text : {"", "1x", "1,5", "nan", "inf", "1e999", "+-1"}) EXPECT_FALSE(parse_number(text)) << text;
    EXPECT_EQ(parse_whole("65534", 1, 65534), 65534);
    for (const char* text : {"0", "65535", "99999999999", "1.0"}) EXPECT_FALSE(parse_whole(text, 1, 65534)) << text;

    EXPECT_EQ(number_text(1e15), "1000000000000000");
    EXPECT_EQ(number_text(0.1), "0.1");
    EXPECT_EQ(number_text(-0.0), "0");
    // Enough digits are written to get the identical double back, even near the smallest normal
    // value.
    EXPECT_EQ(parse_number(number_text(-2.3e-308)), -2.3e-308);
}

TEST(Text, BrokenUtf8BecomesReplacementCharacters) {
    // The stray \xff and the cut-off pair \xe2\x82 become one replacement character each.
    EXPECT_EQ(to_code_points("a\xff\xc3\xa5\xe2\x82"), U"a\uFFFDå\uFFFD");
}

TEST(Json, RefusesMalformedAndBottomlessTexts) {
    EXPECT_FALSE(json_decode("{\"a\":"));
    // Nesting must be limited, or a parser that recurses would run out of stack here.
    EXPECT_FALSE(json_decode(std::string(100000, '[') + std::string(100000, ']')));

    // Brackets inside a string do not count as nesting, even after an escaped quote. Decoding
    // removes the backslash, hence substr(1).
    const std::string brackets = "\\\"" + std::string(100, '[');
    const auto object = json_decode("{\"text\":\"" + brackets + "\",\"number\":1}");
    ASSERT_TRUE(object);
    EXPECT_EQ(json_text(*object, "text"), brackets.substr(1));
    EXPECT_FALSE(json_text(*object, "number"));
}

TEST(Ini, ValuesComeBackAsTyped) {
    sim::Files files;
    // An empty value that was stored comes back empty, not as the default.
    for (const std::string value : {"", "Åsa's = game; #1", "  padded ", "\"quoted\"", "[Info]"}) {
        IniFile written(files, "a.ini");
        written.set_text("Info", "Name", value);
        ASSERT_TRUE(written.save());
        EXPECT_EQ(IniFile(files, "a.ini").text("Info", "Name", "default"), value);
    }
}

TEST(Ini, AValueCannotAddKeysAndADamagedFileHasNone) {
    sim::Files files;
    IniFile written(files, "a.ini");
    written.set_text("Info", "Name", "x\nPort=1");
    ASSERT_TRUE(written.save());
    // The line break must not start a new line in the file, so Port is not found and the default
    // returns.
    EXPECT_EQ(IniFile(files, "a.ini").number("Info", "Port", 6510), 6510);

    files.contents["a.ini"] = "[Info]\nName=\xff\xfe\n";
    EXPECT_EQ(IniFile(files, "a.ini").text("Info", "Name", "default"), "default");
}

}  // namespace
}  // namespace kestrelan::runtime
