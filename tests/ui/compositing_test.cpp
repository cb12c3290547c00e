/*
 * Builds sprites of flat colours, sends them through the compositing functions and reads single
 * pixels back, so that the expected values follow from the geometry alone. The canvas belongs to a
 * world on a real renderer, because the pixels must really be painted.
 */
#include "ui/compositing.hpp"

#include <gtest/gtest.h>

#include "runtime/world.hpp"
#include "sim/real_screen.hpp"

namespace kestrelan::ui {
namespace {

using runtime::Sprite;

constexpr Pixel red{Color::rgb(0xff0000), 255};
constexpr Pixel green{Color::rgb(0x00ff00), 255};
constexpr Pixel blue{Color::rgb(0x0000ff), 255};
constexpr Pixel white{colors::white, 255};

struct Compositing : testing::Test {
    /// 40 x 20 about its centre: red on the left and green on the right.
    Sprite photo() {
        Image image(40, 20, red);
        for (int y = 0; y < 20; ++y) {
            for (int x = 20; x < 40; ++x) image.at(x, y) = green;
        }
        return canvas.make_sprite(image, {20, 10});
    }

    /// Opaque but for two pixels of its top row.
    Sprite mask() {
        Image image(60, 100, white);
        image.at(0, 0).alpha = 0;
        // Half clear, to show that the mask's alpha is carried over by degrees.
        image.at(30, 0).alpha = 128;
        return canvas.make_sprite(image);
    }

    // Each member is built from ones above it, so their order must stay.
    sim::Device device;
    sim::RealScreen real{device};
    runtime::World world{real};
    runtime::Canvas& canvas = world.canvas();
    Sprite frame = canvas.make_sprite(Image(60, 100, blue), {30, 50});
};

TEST_F(Compositing, OutlineIsARingInItsOwnColourAroundAClearShape) {
    const Sprite shape = canvas.make_sprite(Image(200, 300, blue), {100, 150});
    const Sprite ring = Sprite_Create_Outline_Sprite(canvas, shape, {20, red.color});
    // A width of 20 adds 10 on every side, and the shape's place begins at (10, 10).
    EXPECT_EQ(ring.box(), (Rect{0, 0, 220, 320}));

    const Image image = canvas.pixels(ring);
    for (const auto& [x, y] : {std::pair{0, 160}, {9, 160}, {210, 160}, {110, 9}, {110, 319}}) {
        EXPECT_EQ(image.at(x, y), red) << x << ", " << y;
    }
    // The first and last pixel of the shape and its middle are clear, and so is the outer corner
    // of the ring at (4, 4).
    for (const auto& [x, y] : {std::pair{10, 10}, {110, 160}, {209, 309}, {4, 4}}) {
        EXPECT_EQ(image.at(x, y).alpha, 0) << x << ", " << y;
    }
}

TEST_F(Compositing, PictureIsBakedAsItStandsOverTheFrameAndCutByTheMask) {
    // Tripled and turned a quarter left, it covers 60 x 120 with its green half on top; 20 of the frame stay free.
    const Sprite card = Sprite_On_Sprite(canvas, photo(), {{520, 300}, {3, 3}, 90}, frame, {500, 300}, mask());
    EXPECT_EQ(card.box(), frame.box());

    const Image image = canvas.pixels(card);
    // The picture's centre lies 20 right of the frame's, at x = 50, so it covers 20 to 80 and is
    // cut off at 60. The frame shows left of it.
    EXPECT_EQ(image.at(10, 50), blue);
    EXPECT_EQ(image.at(59, 20), green);
    EXPECT_EQ(image.at(40, 99), red);
    EXPECT_EQ(image.at(0, 0).alpha, 0);
    // The colour comes from the picture and the alpha from the mask.
    EXPECT_EQ(image.at(30, 0), (Pixel{green.color, 128}));
}

TEST_F(Compositing, MissingPictureLeavesTheBareFrame) {
    const Image image = canvas.pixels(Sprite_On_Sprite(canvas, {}, {}, frame, {}, mask()));
    // The mask still cuts the frame when there is no picture.
    EXPECT_EQ(image.at(30, 50), blue);
    EXPECT_EQ(image.at(0, 0).alpha, 0);
}

}  // namespace
}  // namespace kestrelan::ui
