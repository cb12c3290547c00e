/*
 * Runs the drawing functions inside a real frame and checks them in two ways: by the pixels the
 * renderer leaves, and by the recorded draw calls with their boxes, colours and order. show hands
 * the subject a paint action, runs one frame and keeps the picture that seen_at reads. The last
 * tests cut the subject into pieces and let them fall.
 */
#include "room.hpp"
#include "sim/real_screen.hpp"
#include "toolbox/drawing/breakable.hpp"
#include "toolbox/drawing/shadows.hpp"
#include "toolbox/drawing/shapes.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::Canvas;
using runtime::Object;
using sim::IsAt;

constexpr Color blue = Color::rgb(0x0000ff);

/// Draws with the desktop's renderer on a black screen. The subject is a white bar of 40 x 20 about (300, 300).
struct Drawing : testing::Test {
    // Replaces the object's own drawing, so the subject appears in a frame only if the action
    // draws it.
    struct Painter final : Object {
        using Object::Object;
        void draw(Canvas&) override { paint(); }
        runtime::Action paint = [] {};
    };

    // The origin is the middle of the picture, so turning and scaling keep the bar centred on
    // (300, 300).
    Drawing() { subject.sprite = canvas.make_sprite(Image(40, 20, {colors::white, 255}), {20, 10}); }

    Painter& enter_room() {
        world.start();
        return world.create<Painter>({.at = {300, 300}});
    }

    // The action stays set afterwards. It mostly captures a test's locals by reference, so no
    // frame may run once those are gone.
    void show(runtime::Action paint) {
        subject.paint = std::move(paint);
        world.frame();
        frame = real.frame();
    }

    Color seen_at(Vec2 at) const { return frame.at(int(at.x), int(at.y)).color; }
    const std::vector<sim::Drawn>& drawn() { return device.screen().drawn(); }

    // The order of these members matters, as each of the next four is built from one above it.
    sim::Device device;
    sim::RealScreen real{device};
    runtime::World world{real};
    Canvas& canvas = world.canvas();
    Painter& subject = enter_room();
    Image frame;
};

TEST_F(Drawing, RingGaugeFillsCounterclockwiseByItsValue) {
    const auto lit_degrees = [&](double value) {
        show([&] { draw_healthbar_circular(canvas, {300, 300}, 100, 90, value, subject.sprite); });
        int degrees = 0;
        // Walks along the ring a degree at a time, beginning at 91, and stops at the first pixel
        // that is not white.
        while (degrees < 360 && seen_at(subject.position() + turned({100, 0}, 91 + degrees)) == colors::white)
            ++degrees;
        return degrees;
    };
    EXPECT_EQ(lit_degrees(0), 0);
    EXPECT_NEAR(lit_degrees(50), 181, 2);
    EXPECT_EQ(lit_degrees(100), 360);
    // The bar is 20 thick about a radius of 100, so it covers 90 to 110 from the centre. These
    // points lie at 88 and 112.
    EXPECT_EQ(seen_at({300, 388}), colors::black);
    EXPECT_EQ(seen_at({300, 412}), colors::black);
}

TEST_F(Drawing, OutlineCopiesLieOnTheDiagonalsUnderTheText) {
    show([&] { draw_text_outline_ext(canvas, {100, 100}, "Hi", {std::sqrt(8), blue, 4}, 1, {.color = colors::red}); });
    ASSERT_EQ(drawn().size(), 5u);
    // A distance of sqrt(8) along a diagonal is 2 across and 2 down. The text comes last and so
    // lies on top.
    const Vec2 corners[] = {{102, 98}, {98, 98}, {98, 102}, {102, 102}, {100, 100}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_THAT(drawn()[i].box.corner(), IsAt(corners[i].x, corners[i].y));
        EXPECT_EQ(drawn()[i].paint.color, i < 4 ? blue : colors::red);
    }
}

TEST_F(Drawing, ShadowsDifferInWhetherTheyTurnOrScaleFirst) {
    subject.image_xscale = 3;
    subject.image_angle = 90;
    const Shadow below{50, 270, blue};
    show([&] {
        draw_shadow(canvas, subject, below);
        draw_shadow_transform(canvas, subject, below);
        draw_sprite_shadow(canvas, subject, subject.sprite, 0, {600, 300}, below);
    });
    ASSERT_EQ(drawn().size(), 4u);
    // Scaled first, the 40 x 20 bar becomes 120 x 20 and then stands as 20 x 120. Turned first, it
    // is 20 x 40 and then widens to 60 x 40.
    EXPECT_THAT(drawn()[0].box.size(), IsAt(20, 120));
    EXPECT_THAT(drawn()[1].box.size(), IsAt(60, 40));
    EXPECT_THAT(drawn()[1].box.centre(), IsAt(300, 350));
    // The shadow about (600, 350) stands upright and reaches 60 down, while the sprite itself lies
    // flat and reaches at least 15 sideways.
    EXPECT_EQ(seen_at({600, 400}), blue);
    EXPECT_EQ(seen_at({615, 300}), colors::white);
}

TEST_F(Drawing, SpritesAndSurfacesCastTheirShadowsBehindThemselves) {
    const runtime::Surface surface = canvas.make_surface({100, 100});
    canvas.draw_into(surface, [&] { canvas.draw_sprite(subject.sprite, {{50, 50}}); });
    const Shadow right{30, 0, blue};
    subject.image_xscale = 3;
    subject.image_angle = 90;
    subject.image_blend = colors::yellow;
    show([&] {
        draw_shadow_surface(canvas, surface, right);
        draw_sprite_ext_shadow(canvas, subject.sprite, 0, {{600, 300}, {2, 1}}, {colors::red}, right);
        draw_self_angle_scale(canvas, subject);
    });
    // The surface itself is not drawn, just its shadow: the bar at 30 to 70 moves right by 30 and
    // covers 60 to 100.
    EXPECT_EQ(seen_at({50, 50}), colors::black);
    EXPECT_EQ(seen_at({95, 50}), blue);
    // Twice as wide, the sprite covers 560 to 640 and its shadow 590 to 670. At 635 both overlap
    // and the sprite must win.
    EXPECT_EQ(seen_at({635, 300}), colors::red);
    EXPECT_EQ(seen_at({665, 300}), blue);
    // Turned first and then scaled, the bar is 60 x 40. The other order would leave (325, 315)
    // black and colour (300, 325).
    EXPECT_EQ(seen_at({325, 315}), colors::yellow);
    EXPECT_EQ(seen_at({300, 325}), colors::black);
}

TEST_F(Drawing, OutlinedObjectHasAFlatRimAndStaysWhereItWas) {
    subject.image_blend = colors::red;
    show([&] { draw_sprite_outlined_spine(canvas, subject, 5, blue); });
    EXPECT_EQ(seen_at({300, 300}), colors::red);
    // The bar covers 280 to 320 across and 290 to 310 down, so these points lie 3 outside it,
    // within the rim of 5.
    for (const Vec2 rim : {Vec2{277, 300}, {323, 300}, {300, 287}, {300, 313}}) EXPECT_EQ(seen_at(rim), blue);
    EXPECT_THAT(subject.position(), IsAt(300, 300));
}

TEST_F(Drawing, BezierAnswersWhereEachOfItsLinesStarts) {
    std::vector<Vec2> starts;
    show([&] { starts = bezier_array({{{10, 10}, {10, 74}, {74, 74}, {74, 10}}}, 4, &canvas); });
    // The starts lie at 0, 1/4 and 1/2 of the curve, after a first entry of no interest here. At
    // 1/4, x is 10 + 64 * 0.15625 = 20 and y is 10 + 64 * 0.5625 = 46.
    EXPECT_THAT(starts, testing::ElementsAre(testing::_, IsAt(10, 10), IsAt(20, 46), IsAt(42, 58)));
    EXPECT_EQ(drawn().size(), 3u);
}

TEST_F(Drawing, PiecesAreTheCellsOfThePictureAsItIsDrawn) {
    Image picture(40, 20, {colors::red, 255});
    // Paints one cell of a 4 x 4 grid, second column and second row, which is piece 1 * 4 + 1 = 5.
    // At scale 2 its 10 x 5 pixels become 20 x 10.
    for (int y = 5; y < 10; ++y) {
        for (int x = 10; x < 20; ++x) picture.at(x, y).color = blue;
    }
    subject.sprite = canvas.make_sprite(picture, {20, 10});
    subject.set_scale(2);

    const auto pieces = tarvik_init_breakable(subject, 3);
    ASSERT_EQ(pieces.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(pieces[i].box(), (Rect{0, 0, 20, 10}));
        EXPECT_EQ(canvas.pixels(pieces[i]).at(10, 5), (Pixel{i == 5 ? blue : colors::red, 255})) << i;
    }
    for (const int amount : {0, 1, 4}) EXPECT_EQ(tarvik_init_breakable(subject, amount).size(), 4u);
}

TEST_F(Drawing, ShatteredObjectLeavesARowOfPiecesThatFallOutOfTheRoom) {
    tarvik_destroy(subject, tarvik_init_breakable(subject, 1), true);
    std::vector<double> columns;
    for (const Object& piece : world.all()) columns.push_back(piece.x);
    EXPECT_THAT(columns, testing::ElementsAre(300, 310, 320, 330));

    // All four are still there after 40 frames and gone by the 45th.
    for (int step = 0; step < 40; ++step) world.frame();
    EXPECT_EQ(world.all().count(), 4);
    for (int step = 0; step < 5; ++step) world.frame();
    EXPECT_EQ(world.all().count(), 0);
}

}  // namespace
}  // namespace kestrelan::toolbox
