/*
 * Checks text layout, picture scaling and drawing on a simulated stage, whose screen records what
 * was drawn. Drawing tests hand an action to a Painter, which the world calls during a frame, so
 * the view and the depth order apply as they do for other objects. Layout tests call the canvas
 * directly and use the width of one letter as their unit, which keeps them free of fixed pixel
 * sizes.
 */
#include <gtest/gtest.h>

#include "runtime/shrink.hpp"
#include "sim/stage.hpp"

namespace kestrelan::runtime {
namespace {

struct Painter final : Object {
    Painter(World& world, Action paint) : Object(world), paint(std::move(paint)) {}
    void draw(Canvas&) override { paint(); }

    Action paint;
};

struct CanvasTest : testing::Test, sim::Stage {
    CanvasTest() { world.start(); }

    // The painter stays in the world after this returns, so a later run() calls the action again;
    // whatever it captures by reference must still exist then. The result refers to the screen's
    // own list, so read it before running another frame.
    const std::vector<sim::Drawn>& drawn(Action paint) {
        world.create<Painter>({}, std::move(paint));
        run();
        return device.screen().drawn();
    }

    // Stage is a base class and so is built before these members, which is why world can be used
    // here.
    Canvas& canvas = world.canvas();
    const double letter = canvas.measure("x").x;
};

TEST_F(CanvasTest, TextBreaksAtHashesAndWrapsBetweenWords) {
    // A line that fills the width exactly still fits: "exactly 10" has ten letters. The space at a
    // break is dropped, and a word longer than the line is kept whole.
    const TextStyle ten_letters{.wrap_width = 10 * letter};
    EXPECT_EQ(canvas.wrapped("one#two\r\nthree", {}), "one\ntwo\nthree");
    EXPECT_EQ(canvas.wrapped("no. #1", {.hash_breaks_line = false}), "no. #1");
    EXPECT_EQ(canvas.wrapped("exactly 10 and a few more", ten_letters), "exactly 10\nand a few\nmore");
    EXPECT_EQ(canvas.wrapped(" unbreakable_word b ", ten_letters), " unbreakable_word\nb ");
    EXPECT_EQ(canvas.wrapped("bad\xff", {}), "bad\uFFFD");
    // Width counts characters, not bytes: the second line has four letters in eight bytes and is
    // the widest.
    EXPECT_EQ(canvas.measure("ab#åäöü"), (Vec2{4 * letter, 2 * canvas.measure("x").y}));
}

TEST_F(CanvasTest, AKnownTextIsLaidOutAgainWhenAnythingThatShapesItDiffers) {
    const std::string text = "one two#three";
    for (int frame = 0; frame < 3; ++frame) {  // Laid out afresh, then kept from the frame before.
        SCOPED_TRACE(frame);
        EXPECT_EQ(canvas.wrapped(text, {}), "one two\nthree");
        EXPECT_EQ(canvas.wrapped(text, {.wrap_width = 4 * letter}), "one\ntwo\nthree");
        EXPECT_EQ(canvas.wrapped(text, {.hash_breaks_line = false}), text);
        // A line height sets the distance between lines, so two lines take 100 plus the height of
        // the last one.
        EXPECT_EQ(canvas.measure(text, {.line_height = 100}).y, canvas.measure("x").y + 100);
        EXPECT_NE(canvas.measure(text, {.font = FontId::heading}), canvas.measure(text));
        run();
    }
}

TEST_F(CanvasTest, ALongSessionKeepsTheLayoutsOfOnlyTheTextsStillDrawn) {
    int turn = 0;
    world.create<Painter>({}, [&] {
        canvas.draw_text("End Turn", {});
        canvas.draw_text("Turn " + std::to_string(++turn), {});
    });
    for (int frame = 0; frame < 5000; ++frame) run();
    EXPECT_EQ(turn, 5000);
    // Each frame draws one lasting text and one new one, so 4 allows for two frames' worth;
    // keeping old layouts would reach thousands.
    EXPECT_LE(canvas.layouts_kept(), 4u);
}

TEST(Shrinking, EachPixelIsTheMeanOfThoseItCoversWeighedByTheirAlpha) {
    Image picture(6, 3, {colors::white, 255});
    for (int y = 0; y < 3; ++y) picture.at(0, y) = picture.at(1, y) = {colors::black, 255};
    picture.at(5, 0) = picture.at(5, 1) = picture.at(5, 2) = {colors::red, 0};

    // Each result pixel covers a block of 3 by 3. In the first, two columns are black and one
    // white, so the grey is 255 / 3 = 85, or 0x55. In the second, one column is transparent, so
    // alpha is 255 * 2 / 3 = 170, and its red has no weight.
    const Image shrunk = shrunk_to_fit(picture, 2);
    ASSERT_EQ(std::pair(shrunk.width, shrunk.height), std::pair(2, 1));
    EXPECT_EQ(shrunk.at(0, 0), (Pixel{Color::rgb(0x555555), 255})) << "two black thirds and a white one";
    EXPECT_EQ(shrunk.at(1, 0), (Pixel{colors::white, 170})) << "no red from the transparent column";
    EXPECT_EQ(shrunk_to_fit(picture, 6), picture);
    EXPECT_EQ(shrunk_to_fit(Image(3000, 1, {colors::red, 255}), 1000).width, 1000);
}

TEST_F(CanvasTest, AnEndlessTextIsCutBeforeItIsLaidOut) {
    const std::string start(4095, 'x');
    // The cut comes at 4096 bytes, in the middle of the two-byte å, and the half left over becomes
    // a replacement character.
    EXPECT_EQ(canvas.wrapped(start + "å" + std::string(60'000, 'x'), {}), start + "\uFFFD");
}

TEST_F(CanvasTest, TextIsAnchoredByItsAlignmentAndSeenThroughTheView) {
    // The view is twice the frame, so things appear at half size: x is (500 - 100) / 2 = 200 and y
    // is (300 - 100) / 2 = 100.
    world.view() = {Rect::at({100, 100}, frame_size * 2)};
    const Rect box = drawn([&] {
                         canvas.draw_text("abcd", {{500, 300}}, {.halign = Align::end, .valign = Align::centre});
                     })
                         .at(0)
                         .box;
    EXPECT_EQ(box.right(), 200);
    EXPECT_EQ(box.centre().y, 100);
    EXPECT_EQ(box.width, 2 * letter);
}

TEST_F(CanvasTest, AWideButtonStretchesOnlyItsMiddle) {
    const Sprite& button = canvas.sprite(SpriteId::button);
    // The box is half as high as the button, so the end caps shrink by the same half to keep their
    // shape.
    const double end = button.cap / 2;
    const Rect box{10, 10, 1000, button.size.y / 2};
    const auto& slices = drawn([&] { canvas.draw_in_box(button, box); });
    ASSERT_EQ(slices.size(), 3u);
    // The slices come as left end, right end, then middle.
    EXPECT_NEAR(slices[0].box.right(), box.x + end, 1e-9);
    EXPECT_NEAR(slices[1].box.x, box.right() - end, 1e-9);
    EXPECT_NEAR(slices[2].box.width, box.width - 2 * end, 1e-9);
}

TEST_F(CanvasTest, ABackgroundCoversTheViewHoweverFarItHasGone) {
    world.scenery().backgrounds[0] = {.sprite = SpriteId::background, .offset = {-30, 1000}};
    run();
    const auto& cells = device.screen().drawn();
    EXPECT_TRUE(cells.front().box.contains({0, 0}));
    EXPECT_TRUE(cells.back().box.contains(frame_size - Vec2{1, 1}));

    world.view().x = -4e18;  // Where a peer may claim that its piece stands.
    run();
    // The count must depend on the size of the view, not on its distance from the origin, or this
    // frame would never finish.
    EXPECT_LT(device.screen().drawn().size(), 100u);
}

TEST_F(CanvasTest, TilesAreDrawnBetweenObjectsByDepth) {
    // Listed in the opposite of drawing order: the greater depth is drawn first and the smaller
    // last, with the painter's sprite between them.
    world.scenery().tiles = {{SpriteId::icon, {0, 0, 8, 8}, {}, -5}, {SpriteId::panel, {0, 0, 8, 8}, {}, 5}};
    const auto& frame = drawn([&] { canvas.draw_sprite(canvas.sprite(SpriteId::field), {}); });
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].art, "art/panel.svg");
    EXPECT_EQ(frame[2].art, "art/icon.svg");
}

TEST_F(CanvasTest, ASavedPictureLoadsBackAndADamagedOneDoesNot) {
    Image image(3, 2, {colors::red, 255});
    image.at(2, 1) = {colors::yellow, 128};
    ASSERT_TRUE(canvas.save_png(canvas.make_sprite(image), "a.png"));
    const Sprite loaded = canvas.load_sprite("a.png", Origin::centre);
    EXPECT_EQ(canvas.pixels(loaded), image);
    EXPECT_EQ(loaded.origin, (Vec2{1.5, 1}));

    // Cutting the file to 40 bytes leaves a PNG that starts properly but has lost its end.
    device.files().contents["a.png"].resize(40);
    EXPECT_FALSE(canvas.load_sprite("a.png", Origin::centre));
    EXPECT_FALSE(canvas.load_sprite("missing.png", Origin::centre));
    EXPECT_FALSE(canvas.save_png({}, "nothing.png"));
}

}  // namespace
}  // namespace kestrelan::runtime
