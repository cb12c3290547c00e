/*
 * Checks the picture codec with small files built in memory: PNGs from its own encoder, a GIF
 * spelled out in bytes, and JPEGs written by SDL_image with an orientation added. Sound files must
 * decode to the expected pixels, while files that are cut short, altered or oversized must yield
 * no picture at all.
 */
#include "platform/desktop/picture_codec.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace kestrelan::platform::desktop {
namespace {

using namespace std::string_literals;

// A red pixel and a transparent one.
const std::string gif =
    "GIF89a\x02\0\x01\0\xf0\0\0\xff\0\0\0\0\xff"
    "!\xf9\x04\x01\0\0\x01\0"
    ",\0\0\0\0\x02\0\x01\0\0\x02\x02\x44\x0a\0;"s;

/// 32 x 16, black but for a white top left quarter, as taken by a camera held in the given way.
std::string jpg(char orientation = 1) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 24, SDL_PIXELFORMAT_RGB24);
    const SDL_Rect quarter{0, 0, 16, 8};
    SDL_FillRect(surface, &quarter, 0xffffff);
    std::string file(4096, '\0');
    SDL_RWops* stream = SDL_RWFromMem(file.data(), int(file.size()));
    IMG_SaveJPG_RW(surface, stream, SDL_FALSE, 90);
    // The buffer was only room to write in; the stream's position tells how long the JPEG really
    // is.
    file.resize(std::size_t(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    // The Exif block goes right behind the two bytes that open a JPEG, ahead of the segments the
    // encoder wrote.
    return file.insert(2, "\xff\xe1\0\x22"s + "Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0"s + orientation +
                              "\0\0\0\0\0\0\0"s);
}

Image gradient(std::uint8_t alpha) {
    Image image(40, 30);
    for (int y = 0; y < image.height; ++y) {
        // The largest values are 39 * 6 = 234 and 29 * 8 = 232, so nothing wraps around in a byte.
        for (int x = 0; x < image.width; ++x) image.at(x, y) = {{std::uint8_t(x * 6), std::uint8_t(y * 8), 7}, alpha};
    }
    return image;
}

struct Pictures : testing::Test {
    std::unique_ptr<PictureCodec> codec = make_picture_codec();
    // Made with the codec, which therefore has to be declared first.
    std::string png = codec->encode_png(gradient(200)).value();
};

TEST_F(Pictures, APngKeepsEveryPixel) {
    EXPECT_EQ(codec->decode(png), gradient(200));
    EXPECT_EQ(codec->decode(codec->encode_png(gradient(255)).value()), gradient(255));
    EXPECT_FALSE(codec->encode_png({}));
}

TEST_F(Pictures, AGifKeepsItsTransparency) {
    const Image image = codec->decode(gif).value();
    EXPECT_EQ(image.at(0, 0), (Pixel{colors::red, 255}));
    EXPECT_EQ(image.at(1, 0).alpha, 0);
}

TEST_F(Pictures, APhotoIsTurnedAsTheCameraWasHeld) {
    struct Case {
        char orientation;
        int width, white_x, white_y;
    };
    // The point checked lies one pixel inside the white quarter's corner. For 6 the picture
    // becomes 16 wide and its top left corner moves to the top right, so (1, 1) is found at (16 -
    // 1 - 1, 1) = (14, 1). An unknown value such as 99 turns nothing.
    const Case cases[] = {{1, 32, 1, 1},  {2, 32, 30, 1},  {3, 32, 30, 14}, {4, 32, 1, 14}, {5, 16, 1, 1},
                          {6, 16, 14, 1}, {7, 16, 14, 30}, {8, 16, 1, 30},  {99, 32, 1, 1}};
    for (const Case& held : cases) {
        SCOPED_TRACE(int(held.orientation));
        const Image image = codec->decode(jpg(held.orientation)).value();
        ASSERT_EQ(image.width, held.width);
        EXPECT_GT(image.at(held.white_x, held.white_y).color.red, 200);
    }
}

TEST_F(Pictures, AFileThatIsCutShortDoesNotLoad) {
    // The loop stops one byte short of each file's length, so a GIF that lacks only its trailer is
    // not itself required to fail.
    const std::string gif_without_trailer = gif.substr(0, gif.size() - 1);
    for (const std::string& file : {png, jpg(), gif_without_trailer}) {
        for (std::size_t size = 0; size < file.size(); ++size) {
            ASSERT_FALSE(codec->decode(file.substr(0, size))) << size << " bytes of " << file.size();
        }
    }
}

TEST_F(Pictures, DamageAndOtherFormatsAreRefused) {
    png[png.size() / 2] ^= 0x55;
    EXPECT_FALSE(codec->decode(png));
    EXPECT_FALSE(codec->decode(R"(<svg width="9" height="9"><rect width="9" height="9"/></svg>)"));
}

TEST_F(Pictures, AChunkLongerThanTheFileIsRefused) {
    // The decoder would read on, summing bytes that aren't there, for minutes; the file still ends as a PNG does.
    const std::size_t after_header = 8 + 12 + 13;
    EXPECT_FALSE(codec->decode(std::string(png).insert(after_header, "\x7f\xff\xff\xf0tEXtComment\0long"s)));
}

TEST_F(Pictures, AnAbsurdSizeIsRefused) {
    // Both decoders would fill what the file lacks, and so deliver the whole picture.
    std::string photo = jpg();
    // Five bytes past its marker, a JPEG frame header gives height and width, high byte first; a
    // GIF gives width and height five bytes past the comma, low byte first. Both become 10,000 by
    // 10,000.
    EXPECT_FALSE(codec->decode(photo.replace(photo.find("\xff\xc0") + 5, 4, "\x27\x10\x27\x10")));
    EXPECT_FALSE(codec->decode(std::string(gif).replace(gif.find(',') + 5, 4, "\x10\x27\x10\x27")));
}

}  // namespace
}  // namespace kestrelan::platform::desktop
