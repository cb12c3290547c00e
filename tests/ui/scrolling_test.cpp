/*
 * Drives the view, the camera and single objects with simulated fingers and a mouse wheel, and
 * checks where they come to rest. Most tests create the scroller under test, handing it the
 * fixture's shared swipe state where it needs one, and then alternate input with frames. The
 * number of frames between a press, a move and a release is part of each case, since it makes the
 * difference between a drag and a flick.
 */
#include "runtime/camera.hpp"
#include "sim/matchers.hpp"
#include "sim/stage.hpp"
#include "ui/view/swipe.hpp"
#include "ui/view/view_move.hpp"
#include "ui/view/zoom.hpp"

namespace kestrelan::ui {
namespace {

using runtime::Camera;
using runtime::Object;
using sim::IsAt;

/// A room of 7200 x 7200, with the view at (1000, 1000).
struct LargeRoom : testing::Test, sim::Stage {
    explicit LargeRoom(const sim::DeviceSetup& setup = {}) : Stage(setup) {
        world.define_room(Room::zelt_rom_demo, {.size = {7200, 7200}});
        world.start(Room::zelt_rom_demo);
        move_view(world, {1000, 1000});
        run();
    }

    void drag(Vec2 from, Vec2 to, int frames) {
        controls.press(from);
        // These frames let the press register at its starting point before the finger moves. With
        // no frames after the move, the caller can release at once for a flick.
        run(2);
        controls.move(to);
        run(frames);
    }

    sim::Controls& controls = device.controls();
    runtime::View& view = world.view();
    Swipes swipes;
};

TEST_F(LargeRoom, HeldFingerDrawsThePressedPointBackUnderItButNotPastTheRoomsEdge) {
    move_view(world, {1000, 50});
    world.create<view_swipe>({}, swipes);
    // The finger goes 200 left and 200 down, so the view goes right to 1200 and up from 50 to
    // -150, which is held at 0.
    drag({600, 300}, {400, 500}, 120);
    EXPECT_THAT(view.corner(), IsAt(1200, 0));
}

TEST_F(LargeRoom, FlickGlidesSteadilyAndThenDiesDown) {
    world.create<view_swipe>({}, swipes);
    drag({600, 300}, {550, 300}, 0);
    controls.release({550, 300});
    // The view covers 10 a frame for 25 frames, to 1250. The step after that is the first slower
    // one, 50 / 6 or about 8.33.
    run(1 + 24);
    EXPECT_NEAR(view.x, 1000 + 25 * 10, 1e-6);
    run();
    EXPECT_NEAR(view.x, 1250 + 50.0 / 6, 1e-6);

    run(94);
    const double rest = view.x;
    run(10);
    EXPECT_EQ(view.x, rest);
}

TEST_F(LargeRoom, SecondFingerOrAResetStopsTheScroll) {
    world.create<view_swipe>({}, swipes);
    const auto stoppers = std::to_array<runtime::Action>({
        [&] { swipes.swipe_reset_movetopos = true; },
        [&] {
            controls.press({700, 300}, 1);
        },
    });
    // The second finger is not lifted again, so its case has to stay last. That the view moves in
    // the second round also shows that a reset ends one scroll and not the next.
    for (const runtime::Action& stop : stoppers) {
        const double start = view.x;
        drag({600, 300}, {300, 300}, 2);
        const double reached = view.x;
        stop();
        run(10);
        EXPECT_GT(reached, start);
        EXPECT_EQ(view.x, reached);
        controls.release({300, 300});
        run();
    }
}

TEST_F(LargeRoom, CameraIsDraggedExceptFromAButtonAndItsOwnScrollsRunUndisturbed) {
    world.create<create_camera>({});
    world.create<camera_swipe>({}, swipes);
    Camera& camera = *world.first<Camera>();
    run(2);
    EXPECT_THAT(view.centre(), IsAt(3600, 3600));

    // Stands under the starting point of the next drag, (50, 50) from the view's corner, and so
    // plays the button.
    world.create<Object>({.at = view.corner()}, Kind::show_board, SpriteId::blank);
    drag({50, 50}, {500, 500}, 10);
    controls.release({500, 500});
    run(10);
    EXPECT_THAT(view.centre(), IsAt(3600, 3600));

    camera.scroll_to({2000, 2000}, 20);
    run(21);
    EXPECT_THAT(view.centre(), IsAt(2000, 2000));

    // The finger goes 100 left and 50 down, which takes the centre 100 right and 50 up.
    drag({600, 300}, {500, 350}, 120);
    EXPECT_THAT(view.centre(), IsAt(2100, 1950));
}

TEST_F(LargeRoom, ObjectSwipeDrivesItsObjectAtASteadyRateUpToItsBounds) {
    auto& list = world.create<Object>({.at = {1500, 1200}}, Kind::level);
    world.create<object_swipe>({}, swipes).Swipe_LinkValuesToObject = Kind::level;
    drag({600, 300}, {460, 400}, 5);
    EXPECT_THAT(list.position(), IsAt(1500 - 5 * 10, 1200));
    // At 10 a frame, 105 frames would carry the list 1050 to the left, so it is the bound that
    // stops it at 330. The finger itself went only 140.
    run(100);
    EXPECT_THAT(list.position(), IsAt(1500 - 330, 1200));  // A tenth of the room's height is in view.
}

TEST_F(LargeRoom, WheelZoomsTheViewAboutItsCentreWithinLimitsAndTheScaleValueWithout) {
    world.create<zoom_swipe>({});
    auto& photo = world.create<scale_value>({});
    const auto turn = [&](int notches) {
        controls.wheel(notches);
        run();
    };
    turn(-5);
    EXPECT_THAT(view.size(), IsAt(1680 * 1.5, 1120 * 1.5));
    EXPECT_THAT(view.centre(), IsAt(1640, 1360));
    // Five notches made the factor 1.5; fifteen more would make it 3, but the view stops at 1.8.
    turn(-15);
    EXPECT_THAT(view.size(), IsAt(1680 * 1.8, 1120 * 1.8));
    // Twenty notches of 0.05 take the value from 1 to 2, and thirty the other way take it down to
    // 0.5, while the view stops at a factor of 1.
    EXPECT_DOUBLE_EQ(photo.value(), 2);
    turn(30);
    EXPECT_THAT(view.size(), IsAt(1680, 1120));
    EXPECT_DOUBLE_EQ(photo.value(), 0.5);
}

struct LargeRoomOnPhone : LargeRoom {
    LargeRoomOnPhone() : LargeRoom({.system = platform::SystemType::android, .display_size = {1920, 1080}}) {}
};

TEST_F(LargeRoomOnPhone, PinchCountsOnlyInTheMiddleOfTheDisplay) {
    auto& zoom = world.create<scale_value>({});
    const auto second_finger_to = [&](double x) {
        controls.move({x, 300}, 1);
        run();
    };
    controls.press({500, 300});
    controls.press({1200, 300}, 1);
    run(2);
    // Here, as at 1200, the finger is outside the middle. At 700 the fingers are 200 apart, which
    // becomes the measure; at 900 they are 400 apart, and 200 / 400 gives 0.5.
    second_finger_to(1100);
    second_finger_to(700);
    EXPECT_EQ(zoom.value(), 1) << "the pinch starts where the finger enters";
    second_finger_to(900);
    EXPECT_DOUBLE_EQ(zoom.value(), 0.5);
}

TEST_F(LargeRoom, ViewGlidesOntoAnObjectInTheCornerOnceTheTransitionIsOver) {
    auto& transition = world.create<Object>({}, Kind::ulv_goto_room);
    world.create<view_move_map>({.at = {7150, 10}});
    run(10);
    EXPECT_THAT(view.corner(), IsAt(1000, 1000));

    transition.destroy();
    run(runtime::steps_in(2 - 1.5 * 0.1));
    EXPECT_GT(view.y, 0);
    run();
    // Centring on (7150, 10) would put the corner at (6510, -350), so the room's edges hold the
    // view on both axes.
    EXPECT_THAT(view.corner(), IsAt(7200 - 1280, 0));
}

}  // namespace
}  // namespace kestrelan::ui
