/*
 * Drives taps, slow moves and slow turns step by step and checks the way as well as the end. The
 * loops give up after 1000 steps, so that a move which doesn't arrive fails instead of hanging the
 * test.
 */
#include "room.hpp"
#include "toolbox/room_markers.hpp"
#include "toolbox/slow_moves.hpp"
#include "toolbox/taps.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::Object;
using sim::IsAt;

struct Tappable final : Object {
    using Object::Object;
    void create() override { detector.click_LeftPressed_Init(true); }
    void step() override {
        // The press is handled before the release, and the result of this step's release is kept
        // for the test to read.
        detector.click_LeftPressed();
        tapped = detector.click_LeftReleased(10);
    }

    // Declared before the detector, which is built from it and writes its results here.
    Clicks clicks;
    TapDetector detector{*this, clicks};
    bool tapped = false;
};

using Movement = InRoom;

TEST_F(Movement, TapIsAQuickReleaseNearItsPressUnderAStillView) {
    struct Case {
        int finger;
        int frames;
        Vec2 finger_move;
        Vec2 view_move;
        bool tap;
    };
    auto& button = world.create<Tappable>({});
    // The cases sit on the limits: 47 frames are a tap and 48 are not, 9 pixels are near and 10
    // are not. In the last one finger and view cancel out, 90 + 10 = 100, so the point in the room
    // is the same and yet it is no tap.
    for (const Case& c : {Case{0, 47, {9, -9}, {}, true},
                          {4, 1, {}, {}, true},
                          {0, 48, {}, {}, false},
                          {0, 2, {0, 10}, {}, false},
                          {0, 2, {-10, 0}, {10, 0}, false}}) {
        device.controls().press({100, 100}, c.finger);
        run(c.frames);
        EXPECT_TRUE(button.clicks[c.finger].Click_pressed);
        EXPECT_EQ(button.image_xscale, 0.9);

        world.view().x += c.view_move.x;
        device.controls().release(Vec2{100, 100} + c.finger_move, c.finger);
        run();
        EXPECT_EQ(button.tapped, c.tap) << c.frames;
        EXPECT_EQ(button.clicks[c.finger].Click_release, c.tap);
        EXPECT_EQ(button.image_xscale, 1);
        // The release flag lasts for a single step.
        run();
        EXPECT_FALSE(button.clicks[c.finger].Click_release);
    }
}

TEST_F(Movement, SlowMoveGoesDownFirstAndThenAcrossAPixelAStepAtMost) {
    Object& walker = block({});
    Vec2 before;
    for (int steps = 0; !move_slow(walker, {100.7, 100.7}); ++steps) {
        ASSERT_LT(steps, 1000);
        ASSERT_LE(std::abs(walker.x - before.x), 1);
        ASSERT_LE(std::abs(walker.y - before.y), 1);
        // Across may begin only once y has reached 100.
        ASSERT_TRUE(walker.x == 0 || walker.y == 100);
        before = walker.position();
    }
    // The fraction of the target is dropped, unlike in move_slow_ext.
    EXPECT_EQ(walker.position(), (Vec2{100, 100}));
}

TEST_F(Movement, FasterMoveArrivesAtAPointThatIsNotWhole) {
    Object& walker = block({});
    move_slow_ext(walker, {-30.25, 500.5}, 4);
    EXPECT_EQ(walker.y, 4);
    for (int steps = 0; !move_slow_ext(walker, {-30.25, 500.5}, 4); ++steps) ASSERT_LT(steps, 1000);
    EXPECT_EQ(walker.position(), (Vec2{-30.25, 500.5}));
}

TEST_F(Movement, SlowTurnTakesTheShortWayAndArrivesAlsoWhenMirrored) {
    Object& dial = block({});
    dial.image_angle = 350;
    rotate_slow(dial, 10);
    // 350 is the same as -10, and one step adds half a degree.
    EXPECT_DOUBLE_EQ(dial.image_angle, -9.5);

    // Mirrored, the dial ends half a turn away: 10 - 180 = -170. The target's half degree is
    // dropped.
    for (const auto& [xscale, end] : {std::pair{1, 10}, {-1, -170}}) {
        dial.image_xscale = xscale;
        for (int steps = 0; !rotate_slow(dial, 10.5); ++steps) ASSERT_LT(steps, 1000);
        EXPECT_EQ(dial.image_angle, end);
    }
}

TEST_F(Movement, NewestMarkerGivesThePosition) {
    world.create<Room_center>({.at = {1, 2}});
    world.create<Room_center>({.at = {3, 4}});
    EXPECT_THAT(Room_Center_xy(world), IsAt(3, 4));
    // Without a marker of its kind the answer is the origin.
    EXPECT_THAT(Room_Right_xy(world), IsAt(0, 0));
}

}  // namespace
}  // namespace kestrelan::toolbox
