/*
 * Checks the conversions used for sharing decks: numbers to hex, file bytes to chunks, text to
 * pieces and sequences, and pictures to base64 text. Most results are compared with literal
 * values, while the functions that return "0" are judged by what they log.
 */
#include <gmock/gmock.h>

#include "decks/sharing/codec/compression.hpp"
#include "decks/sharing/codec/hex.hpp"
#include "decks/sharing/codec/image_text.hpp"
#include "decks/sharing/transfer/file_chunk.hpp"
#include "runtime/bytes.hpp"
#include "sim/device.hpp"

namespace kestrelan::decks {
namespace {

using namespace std::literals;
using testing::ElementsAre;

std::string repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) all += text;
    return all;
}

TEST(Hex, BothWays) {
    EXPECT_EQ(dectohex(0), "00");
    // Two digits are the least, not the most: 256 gives three.
    EXPECT_EQ(dectohex(10), "0A");
    EXPECT_EQ(dectohex(256), "100");
    // Either case of letter is read. "1x" gives 15, which is 16 for the first digit less 1 for the
    // unknown one, and seven digits give -1 even when all are zero.
    for (const auto& [text, number] : {std::pair{"", 0}, {"fF", 255}, {"1x", 15}, {"0000000", -1}}) {
        EXPECT_EQ(hextodec(text), number) << text;
    }
}

TEST(Chunks, CarryEveryByteInEachForm) {
    sim::Files files;
    // The suffix keeps the zero byte, which would otherwise end the literal. Offset 4 and length 3
    // pick out the bytes between "skip" and "rest".
    files.contents["from"] = "skip\0\x7f\xffrest"s;
    // In the characters form each byte travels as the code point one higher, in UTF-8: 0 becomes
    // 01, 0x7F becomes C2 80 and 0xFF becomes C4 80. So no zero character occurs in the chunk.
    for (const auto& [form, chunk] : {std::pair{ChunkForm::bytes, "\0\x7f\xff"s},
                                      {ChunkForm::hex, "007FFF"},
                                      {ChunkForm::characters, "\x01\xc2\x80\xc4\x80"}}) {
        EXPECT_EQ(bin_file_to_array(files, "from", 4, 3, form), chunk);
        EXPECT_TRUE(bin_array_to_file(files, chunk, "to", false, form));
        EXPECT_EQ(files.read("to"), "\0\x7f\xff"s);
    }
    EXPECT_FALSE(bin_array_to_file(files, "0G", "to", true, ChunkForm::hex));

    files.contents["sCar_36.png"] = std::string(150, '\xfe');
    EXPECT_TRUE(test_bin(files) && test_bin(files));
    EXPECT_EQ(files.read("Test.txt"), std::string(200, '\xfe'));
}

TEST(Compression, CutsATextIntoPieces) {
    // Eight characters in three pieces make 8 / 3 = 2 each, and the last piece also takes the
    // remainder. With two characters the share is 0, so the last piece gets them all.
    EXPECT_THAT(string_cut_to_array(U"abcdefgh", 3), ElementsAre(U"ab", U"cd", U"efgh"));
    EXPECT_THAT(string_cut_to_array(U"ab", 3), ElementsAre(U"", U"", U"ab"));
}

// "bcdea" and the other rotations repeat in this text too, but one of the five is kept. Joined
// with itself it is ten long, and 2000 / 10 gives 200.
TEST(Compression, KeepsOneOfOverlappingSequencesAndJoinsItWithItself) {
    std::u32string text;
    for (int i = 0; i < 400; ++i) text += U"abcde";
    EXPECT_THAT(string_find_sequence(text, 5, 2), ElementsAre(Sequence{U"abcde", 400}, Sequence{U"abcdeabcde", 200}));
}

// The result is "0" whatever the input, so the log is where the outcome shows: 2000 characters are
// measured as 400, five to one.
TEST(Compression, OnlyMeasures) {
    sim::Device device;
    EXPECT_EQ(string_compress(device.system(), ""), "0");
    EXPECT_EQ(string_compress(device.system(), repeated("a", 2000)), "0");
    EXPECT_TRUE(device.system().logged("Under Replaced with: \x0e"));
    EXPECT_TRUE(device.system().logged("After pre compress: 400"));
}

TEST(ImageText, PixelsTravelBlueFirst) {
    sim::Device device;
    const std::string text = runtime::base64_encode(repeated("\x01\x02\x03\x80", 550 * 746));
    // Dropping 16 characters removes 12 whole bytes, or three pixels. The rest is still valid
    // base64, so it is refused for its size.
    EXPECT_FALSE(buffer_base64_string_to_image_file(device, text.substr(16), "short"));
    ASSERT_TRUE(buffer_base64_string_to_image_file(device, text, "card"));
    EXPECT_EQ(device.pictures().decode(*device.files().read("card.png")), Image(550, 746, {{3, 2, 1}, 128}));

    device.files().contents["dot.png"] = *device.pictures().encode_png(Image(1, 1, {{3, 2, 1}, 128}));
    EXPECT_EQ(buffer_image_file_to_base64_string(device, "dot"), "0");
    EXPECT_TRUE(device.system().logged("AQIDgA=="));
}

}  // namespace
}  // namespace kestrelan::decks
