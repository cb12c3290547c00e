/*
 * Checks windows that are captured once as templates and then opened as copies: where their parts
 * stand, how they animate and how they close. The fixture lays out two kinds of window in the
 * first room, captures each by its box and goes on to the main menu, where the tests open copies
 * at (500, 300). Parts are reached through the first label in the world or through the window's
 * links, so a test that leaves a window behind would disturb a later lookup in the same world.
 */
#include "sim/matchers.hpp"
#include "sim/stage.hpp"
#include "window_stage.hpp"

namespace kestrelan::ui {
namespace {

using enum Animation;
using runtime::Object;
using sim::IsAt;

/// A window of 100 x 100 with a label of 50 x 25 that stands at (40, 20) from it, and a plate with a mask of its own.
struct WindowTest : testing::Test, sim::Stage {
    WindowTest() {
        ui.start([this] {
            for (const Kind kind : {Kind::exit_menu, Kind::card}) {
                // The two layouts stand 500 apart, so neither box reaches the parts of the other.
                const Vec2 origin{kind == Kind::card ? 600.0 : 100.0, 100};
                world.create(kind, {.at = origin, .depth = 7});
                world.create(Kind::exit_text, {.at = origin + Vec2{40, 20}, .size = Vec2{50, 25}, .depth = 5});
                // Only its corner reaches into the box.
                world.create(Kind::decoration, {.at = origin + Vec2{90, 90}, .sprite = SpriteId::plate})->mask = mask;
                ui.capture(Rect::at(origin, {100, 100}));
            }
        });
    }

    parent_Window& open(const WindowParameters& parameters = {}, Kind kind = Kind::exit_menu) {
        return open_window(world, ui.windows, kind, {500, 300}, parameters);
    }
    parent_Window& open(Animation both) { return open({both, both}); }
    // With two windows open this is merely the first label in the world, so a test that needs both
    // goes through linked().
    Label& label() { return *world.first<Label>(); }

    const Rect mask{0, 0, 30, 30};
    WindowStage ui{world};
};

TEST_F(WindowTest, BringsItsPartsBackAsTheyStoodInTheTemplate) {
    parent_Window& window = open({.Windows_Depth = -50});
    run();

    EXPECT_TRUE(device.shows("Exit?"));
    EXPECT_THAT(label().position(), IsAt(540, 320));
    EXPECT_THAT(label().size(), IsAt(50, 25));
    // In the template the label has depth 5 and its window 7. That difference of 2 is kept, so
    // under a window at -50 it gets -52.
    EXPECT_EQ(label().depth, -52);
    EXPECT_EQ(label().LinkedMainObject.get(), &window);
    EXPECT_EQ(window.linked(Kind::decoration)->mask, mask);
    EXPECT_EQ(device.screen().find_art(SpriteId::plate)->box, (Rect{590, 390, 320, 80}));
}

TEST_F(WindowTest, PartsFollowItsTurnScaleAndFadeAndTheirOwnOffsets) {
    parent_Window& window = open({.Windows_StartScale = 2});
    window.image_angle = 90;
    window.image_alpha = 0.5;
    run();
    // The offset (40, 20) doubles to (80, 40). The quarter turn then makes 80 to the right into 80
    // up, and 40 down into 40 to the right.
    EXPECT_THAT(label().position(), IsAt(540, 220));
    EXPECT_THAT(label().size(), IsAt(100, 50));
    EXPECT_EQ(label().image_angle, 90);
    EXPECT_EQ(label().image_alpha, 0.5);

    label().x__par(10);  // Before the turn and the scale: 20 further up.
    label().x__off(3);   // After them.
    label().image_alpha__par(0.5);
    label().image_alpha__off(0.125);
    label().image_scale__off(1);
    run();
    EXPECT_THAT(label().position(), IsAt(543, 200));
    // The label's scales of 0.5 and 0.25 are doubled by the window to 1 and 0.5, and the offset
    // adds 1 to each: 2 and 1.5 times 100.
    EXPECT_THAT(label().size(), IsAt(200, 150));
    // The window's 0.5 times the part's own 0.5, plus 0.125.
    EXPECT_EQ(label().image_alpha, 0.375);

    const double depth = label().depth;
    label().y__par(10);
    label().y__off(3);
    label().image_angle__par(10);
    label().image_angle__off(3);
    label().depth__par(10);
    label().depth__off(3);
    run();
    // The inner offset makes 20 down into 30, doubled to 60, which the turn lays to the right: 500
    // + 60 + 3. The outer 3 is not turned and simply adds to y.
    EXPECT_THAT(label().position(), IsAt(563, 203));
    EXPECT_EQ(label().image_angle, 103);
    EXPECT_EQ(label().depth, depth + 13);
}

TEST_F(WindowTest, ParentScaleOffsetSpreadsAPartByItsShareOfThePartsScale) {
    open();
    label().image_scale__par(0.5);  // Its scales are 0.5 and 0.25.
    run();
    // Adding 0.5 makes the scales 1 and 0.75, which is twice and three times what they were, so
    // the two axes spread by different factors.
    EXPECT_THAT(label().position(), IsAt(500 + 40 * 2, 300 + 20 * 3));
}

TEST_F(WindowTest, OnlyAMovingWindowHasItsPartsInPlaceInTheFrameOfTheMove) {
    parent_Window& still = open();
    parent_Window& moving = open({}, Kind::card);
    still.hspeed = moving.hspeed = 10;
    run();
    // Both windows have moved on to 510, but the parts of this kind were placed from 500 and
    // follow a frame later.
    EXPECT_EQ(still.linked(Kind::exit_text)->x, 540);
    EXPECT_EQ(moving.linked(Kind::exit_text)->x, 550);
}

TEST_F(WindowTest, EveryAnimationOpensInItsTimeAndClosesWithoutATrace) {
    struct Case {
        Animation animation;
        Vec2 start;
        double start_scale;
        Vec2 rest;
    };
    // The slides begin at -400 on their axis, at full scale unless they also scale in from 0. All
    // cases are given the end position (80, 60), but only MainScaleInWithEndPos may come to rest
    // there.
    for (const Case& c : {Case{MainScaleInOtherScaleOut, {500, 300}, 0, {500, 300}},
                          {MainScaleInWithEndPos, {500, 300}, 0, {80, 60}},
                          {MainTopToDown, {500, -400}, 2, {500, 300}},
                          {MainLeftToRight, {-400, 300}, 2, {500, 300}},
                          {MainTopToDownScale, {500, -400}, 0, {500, 300}},
                          {MainLeftToRightScale, {-400, 300}, 0, {500, 300}}}) {
        SCOPED_TRACE(int(c.animation));
        parent_Window& window = open({c.animation, c.animation, /*scale*/ 2, /*time*/ 0.5, 0, true, /*end*/ 80, 60});
        EXPECT_EQ(window.position(), c.start);
        EXPECT_EQ(window.image_xscale, c.start_scale);

        // The 0.5 seconds are half_second frames, so the window must be unready one frame before
        // that and ready on it.
        run(half_second - 1);
        EXPECT_FALSE(window.Window_Main_Is_Ready);
        run();
        EXPECT_TRUE(window.Window_Main_Is_Ready);
        // The template's offset (40, 20) at scale 2.
        EXPECT_THAT(label().position(), IsAt(c.rest.x + 80, c.rest.y + 40));
        EXPECT_THAT(label().size(), IsAt(100, 50));
        EXPECT_EQ(label().image_alpha, 1);

        // The part is asked, not the window, and has to pass the request on so that everything
        // closes.
        label().Window_End();
        run(half_second);
        EXPECT_TRUE(world.exists(Kind::exit_menu));
        // A window that slides out may still be large if it is off the screen, and one that
        // shrinks may still be drawn if its label is at most 5 high.
        EXPECT_FALSE(device.shows("Exit?") && label().size().y > 5) << "it is out of sight before it goes";
        run();
        EXPECT_EQ(world.all().count(), 0);
    }
}

TEST_F(WindowTest, PartsFlyInFromFarOutWhileTheWindowScalesIn) {
    open(MainScaleInOtherScaleOut);
    run(8);
    // The label rests at 540, which is 40 from the window, so at this point it is still more than
    // ten times as far out.
    EXPECT_GT(label().x, 500 + 10 * 40);
}

TEST_F(WindowTest, ClosesOnceWhileStillOpeningAndWithAPartMissing) {
    parent_Window& window = open({MainScaleInOtherScaleOut, MainScaleInOtherScaleOut}, Kind::card);
    run(5);
    // The window still has a link for this part, so both the rest of the opening and the closing
    // have to cope with its absence.
    label().destroy();
    window.EndThis = true;
    run(half_second + 1);
    EXPECT_EQ(world.all().count(), 0);
}

TEST_F(WindowTest, ParametersServeOneWindowOnly) {
    open({.Windows_StartAnimation = MainTopToDown, .Windows_StartScale = 3, .Windows_Depth = -9, .Windows_End_X = 4});
    // Created directly and not through open_window, so nothing that was asked for the first window
    // may show in its place, scale or depth.
    auto& second = static_cast<parent_Window&>(*world.create(Kind::card, {.at = {1, 2}}));
    run(2 * half_second);

    EXPECT_EQ(second.position(), (Vec2{1, 2}));
    EXPECT_EQ(second.image_xscale, 1);
    EXPECT_EQ(second.depth, 0);
    EXPECT_FALSE(second.Window_Main_Is_Ready);
    // The end position does stay in the shared parameters after the opening.
    EXPECT_EQ(ui.windows.parameters.Windows_End_X, 4);
}

TEST_F(WindowTest, WithoutATemplateItIsBareAndGoesAtOnce) {
    // Defined after the first room has passed, so no template was captured for this kind. The
    // window therefore stands alone and does not become ready.
    world.define<parent_Window>(Kind::winner, std::ref(ui.windows), Kind::winner);
    parent_Window& window = open({MainTopToDown, MainTopToDown}, Kind::winner);
    run(2 * half_second);
    EXPECT_EQ(world.all().count(), 1);
    EXPECT_FALSE(window.Window_Main_Is_Ready);

    window.EndThis = true;
    // One frame is enough here, as there is no closing animation to wait for.
    run();
    EXPECT_EQ(world.all().count(), 0);
}

TEST(Capture, TakesTheFirstWindowOfABoxAndComplainsOfABoxWithoutOne) {
    sim::Stage stage;
    // Declared after the stage so that it is destroyed first, since its destructor clears the
    // stage's world.
    WindowStage ui(stage.world);
    stage.world.define_room(Room::rm_Ulv_Intro, {.populate = [&] {
                                // All three stand at the box's corner. The first window becomes
                                // the template and takes the text with it, while the card, a
                                // second window, is left in the room.
                                for (const Kind kind : {Kind::exit_menu, Kind::card, Kind::exit_text}) {
                                    stage.world.create(kind, {});
                                }
                                ui.capture({0, 0, 50, 50});
                                // This box holds no window, so the capture only reports that and
                                // leaves the decoration where it is.
                                stage.world.create(Kind::decoration, {.at = {510, 510}});
                                ui.capture({500, 500, 50, 50});
                            }});
    stage.world.start();
    stage.run();

    std::vector<Kind> left;
    for (const Object& object : stage.world.all()) left.push_back(object.kind());
    EXPECT_THAT(left, testing::ElementsAre(Kind::card, Kind::decoration));
    EXPECT_EQ(ui.windows.templates.size(), 1u);
    EXPECT_THAT(stage.device.dialogs().messages, testing::ElementsAre("Can't find window parent!"));
}

}  // namespace
}  // namespace kestrelan::ui
