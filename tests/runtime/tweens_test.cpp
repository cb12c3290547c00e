/*
 * Runs tweens, timers, easing curves and a music fade for counted frames and checks values and
 * callbacks at exact frames. Sixty frames make a second, so each time in seconds or milliseconds
 * turns into a frame number at which something must, or must not yet, have happened.
 */
#include <gtest/gtest.h>

#include "sim/stage.hpp"

namespace kestrelan::runtime {
namespace {

using namespace std::chrono_literals;

struct TweenTest : testing::Test, sim::Stage {
    TweenTest() { world.start(); }

    Object& object = world.create<Object>({.at = {7, 7}});
    int starts = 0;
    int finishes = 0;
};

TEST_F(TweenTest, StartsAtOnceAndEndsExactly) {
    const TaskHandle tween =
        object.tween(object.x, {.from = 0.1, .to = 100.7, .seconds = 0.5, .on_finish = [&] { ++finishes; }});
    EXPECT_EQ(object.x, 0.1);
    // Half a second is 30 frames: still running after 29, done after one more. The end value is
    // compared exactly, so the last frame has to set it without a rounding error.
    run(29);
    EXPECT_TRUE(tween.running());
    run();
    EXPECT_EQ(object.x, 100.7);
    EXPECT_FALSE(tween.running());
    run(60);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenTest, ADelayedTweenLeavesThePropertyAloneUntilItPlays) {
    object.tween(object.x, {.from = 0, .to = 60, .seconds = 1, .delay = 0.5, .on_start = [&] { ++starts; }});
    run(29);
    EXPECT_EQ(object.x, 7);
    EXPECT_EQ(starts, 0);
    // The delay takes 30 of these 40 frames, which leaves 10 of the tween's 60: 60 * 10 / 60 = 10.
    run(11);
    EXPECT_DOUBLE_EQ(object.x, 10);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, ThereAndBackTakesTwiceItsTimeAndForEverGoesOn) {
    object.tween(object.x, {.to = 6, .seconds = 1, .repeat = Repeat::there_and_back, .on_finish = [&] { ++finishes; }});
    object.tween(object.y, {.to = 6, .seconds = 1, .repeat = Repeat::for_ever});
    run(60);
    EXPECT_EQ(object.position(), (Vec2{6, 6}));
    EXPECT_EQ(finishes, 0);
    // At frame 180 the first tween has been back at 0 since frame 120 and has finished once, while
    // the endless one is again at 6.
    run(120);
    EXPECT_EQ(object.position(), (Vec2{0, 6}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(TweenTest, AFinishActionMayDestroyItsObjectAndStartOtherTweens) {
    Object& other = world.create<Object>({});
    object.tween(object.x, {.on_finish = [&] {
                     object.destroy();
                     for (int i = 0; i < 100; ++i) other.tween(other.x, {.to = 5});
                 }});
    // Destroying the object must also end this second tween, so its finish action never runs.
    object.tween(object.y, {.on_finish = [&] { ++finishes; }});
    run(2);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(other.x, 5);
}

TEST_F(TweenTest, ATimerCountsWholeFramesWheneverItIsSet) {
    // The tween finishes in the first frame and sets its timer there. That frame does not count,
    // so a timer of 2 goes off in the third.
    object.tween(object.x, {.on_finish = [&] { object.after(2, [&] { ++finishes; }); }});
    object.after(2, [&] { ++starts; }).stop();
    run(2);
    EXPECT_EQ(finishes, 0);
    run();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(starts, 0);
}

TEST(Easing, CurvesHaveTheirKnownShapes) {
    // The values are rounded to four places, hence the tolerance of 1e-4. For in_cubic, 0.25 cubed
    // is 0.0156; the back curves leave the range from 0 to 1 on purpose.
    const struct {
        Ease ease;
        double at_quarter;
        double at_three_quarters;
    } curves[] = {
        {Ease::in_sine, 0.0761, 0.6173},      {Ease::in_out_sine, 0.1464, 0.8536},  {Ease::in_cubic, 0.0156, 0.4219},
        {Ease::in_out_quart, 0.0312, 0.9688}, {Ease::in_quint, 0.0010, 0.2373},     {Ease::in_back, -0.0641, 0.1826},
        {Ease::out_back, 0.8174, 1.0641},     {Ease::in_out_back, -0.0997, 1.0997},
    };
    for (const auto& curve : curves) {
        EXPECT_NEAR(eased(curve.ease, 0.25), curve.at_quarter, 1e-4) << int(curve.ease);
        EXPECT_NEAR(eased(curve.ease, 0.75), curve.at_three_quarters, 1e-4) << int(curve.ease);
    }
}

TEST_F(TweenTest, MusicFadesUnderTheVolumeSettings) {
    Audio& audio = world.audio();
    const SoundInstance music = audio.loop(SoundId::main_theme, 0, 0);
    audio.fade(music, 1, 500ms);
    run(15);
    EXPECT_NEAR(device.speakers().heard(SoundId::main_theme), 0.5, 1e-9);

    audio.set_master_gain(0.5);
    audio.set_group_gain(SoundGroup::effects, 0);
    run(15);
    // The sound's own gain has reached 1 and does not include the settings. What is heard is 1 *
    // 0.5, and silencing the effects leaves the music alone.
    EXPECT_EQ(audio.gain(music), 1);
    EXPECT_EQ(device.speakers().heard(SoundId::main_theme), 0.5);

    audio.stop(music);
    EXPECT_FALSE(audio.exists(music));
    EXPECT_EQ(device.speakers().heard(SoundId::main_theme), 0);
}

}  // namespace
}  // namespace kestrelan::runtime
