/*
 * Scripts touches and keys on the simulated controls, runs frames, then checks what world.input()
 * reports. Scripted events wait in a queue until a frame asks for them, so whatever is scripted
 * between two runs arrives together.
 */
#include <gtest/gtest.h>

#include "runtime/camera.hpp"
#include "sim/stage.hpp"

namespace kestrelan::runtime {
namespace {

struct InputTest : testing::Test, sim::Stage {
    InputTest() { world.start(); }

    sim::Controls& controls = device.controls();
    const Input& input = world.input();
};

TEST_F(InputTest, AClickShorterThanAFrameIsSeenWhereItHappened) {
    controls.click({10, 20});
    // The move arrives in one batch with the click, yet the press must still be reported at (10,
    // 20), and the release only in the second frame.
    controls.move({500, 500});
    run();
    EXPECT_TRUE(input.pointer().pressed);
    EXPECT_EQ(input.pointer().position, (Vec2{10, 20}));
    run();
    EXPECT_TRUE(input.pointer().released);
    EXPECT_FALSE(input.pointer().pressed || input.pointer().held);
}

TEST_F(InputTest, AModifierHoldsForTheKeyPressedWithIt) {
    controls.hold(Key::shift);
    controls.tap(key_of('1'));
    controls.let_go(Key::shift);
    run();
    EXPECT_TRUE(input.pressed(key_of('1')) && input.held(Key::shift));
    run();
    EXPECT_FALSE(input.held(Key::shift));
}

TEST_F(InputTest, WhatIsPressedInOneRoomIsNotReleasedInTheNext) {
    controls.hold(Key::escape);
    controls.press({1, 1});
    world.go_to(Room::rm_main_menu);
    run();

    controls.let_go(Key::escape);
    controls.release({1, 1});
    run();
    EXPECT_TRUE(input.released_keys().empty());
    EXPECT_FALSE(input.pointer().released);
}

TEST_F(InputTest, ThePointerIsSeenThroughTheCamera) {
    auto& camera = world.create<Camera>({.at = {1000, 0}});
    camera.scroll_to({0, 1000}, 30);
    camera.zoom_to(500, 30);
    run(15);
    EXPECT_EQ(world.view().centre(), (Vec2{1000, 500}));
    run(15);
    EXPECT_EQ(world.view().size(), frame_size * 5);

    // At a zoom of 500 the view is five frames wide, so 10 right of the middle of the screen is 50
    // right of the view's centre: 1000 + 50 = 1050.
    controls.press(frame_size / 2 + Vec2{10, 0});
    run();
    EXPECT_EQ(input.pointer().position, (Vec2{1050, 1000}));

    camera.scroll_to({}, 30);
    // Setting the scroll outright ends the glide begun just before, which would otherwise arrive
    // at (0, 0) within the 30 frames.
    camera.set_scroll({5, 5});
    run(30);
    EXPECT_EQ(camera.scroll(), (Vec2{5, 5}));
}

}  // namespace
}  // namespace kestrelan::runtime
