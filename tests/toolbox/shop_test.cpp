/*
 * Covers scenery that is switched off far from the view, bodies that push each other apart,
 * production against the clock, and houses that use the last two together. The tests read the
 * registry and score that they hand to the objects. wait moves the device's time on without
 * running a step, so time and steps can be tested apart.
 */
#include "toolbox/shop/shop.hpp"

#include "room.hpp"
#include "toolbox/shop/deactivater.hpp"

namespace kestrelan::toolbox {
namespace {

using namespace std::chrono_literals;

struct Shop : InRoom {
    Pushable& weight(Vec2 at, double mass) {
        auto& made = block<Pushable>(at);
        made.mass = mass;
        return made;
    }

    void wait(std::chrono::milliseconds time) { device.system().skipped_time += time; }

    DeactivationRegistry registry;
    int score = 0;
};

TEST_F(Shop, DistantSceneryIsActiveEverySecondStepAndNeverDrawn) {
    world.create<deactivater>({}, registry).game_start();
    // The view ends at 1280 and the margin is 128: one pixel less still counts as near, the full
    // distance doesn't.
    auto& partly_near = block<Shop_bg>({1280 + 127, 0});
    auto& far = block<Shop_bg>({1280 + 128, 0});
    auto& house = block<House_Shop>({1280 + 380, 0}, score);  // Buildings have a wider margin.
    auto& far_house = block<House_Shop>({5000, 0}, score);

    for (int step = 0; step < 4; ++step) {
        run();
        EXPECT_TRUE(partly_near.active && partly_near.visible && house.active && house.visible);
        EXPECT_EQ(far.active, step % 2 == 0);
        EXPECT_EQ(far_house.active, step % 2 == 0);
        EXPECT_FALSE(far.active && far.visible);
    }
    world.view().x = 500;
    run();
    EXPECT_TRUE(far.active && far.visible);
}

TEST_F(Shop, BodiesStopOutsideTheViewAndAllWakeWhenTheDeactivaterGoes) {
    auto& keeper = world.create<deactivater>({}, registry);
    registry.deactivate_object_add(family<Pushable>, 0, true, false);
    // Stands exactly at the right edge of the view, which with no margin is outside. Moving the
    // view by 1 brings it in.
    auto& body = weight({1280, 0}, 1);
    run(3);
    EXPECT_FALSE(body.active || body.phy_active);

    world.view().x = 1;
    run();
    EXPECT_TRUE(body.active && body.phy_active);

    world.view().x = 0;
    run();
    keeper.destroy();
    // No frame runs in between, so destroying the keeper must itself wake the body.
    EXPECT_TRUE(body.active && body.phy_active) << "although none of its kind was active";
}

TEST_F(Shop, RegionCanHideWhatLiesInsideIt) {
    auto& inside = weight({0, 0}, 1);
    auto& outside = weight({300, 0}, 1);
    deactivate_object_region(world, {50, 50, 100, 100}, Side::inside, family<Pushable>, Treatment::hide);
    // Overlapping the region is enough to count as inside, and hiding leaves the object active.
    EXPECT_TRUE(inside.active && !inside.visible && outside.visible);
}

TEST_F(Shop, LighterOfTwoIsPushedFurtherByTheSquareOfTheirMasses) {
    auto& light = weight({0, 0}, 1);
    auto& heavy = weight({0, 0}, 3);
    light.BasicCollision(heavy);
    EXPECT_FALSE(light.meets(heavy));
    // Masses of 1 and 3 share the way as 9 to 1, so of about 100 the light one moves some 90.
    EXPECT_NEAR(-light.x / heavy.x, 9, 1e-6);
    EXPECT_LT(heavy.x - light.x, 102);
    EXPECT_EQ(light.y, 0);
}

TEST_F(Shop, PushingEndsWhateverTheMassesAndShapes) {
    // Masses that give no usable ratio must still part the two, and not fling them far.
    for (const auto& [one, other] : {std::pair{0.0, 5.0}, {0.0, 0.0}, {-1.0, INFINITY}, {NAN, 1.0}}) {
        auto& a = weight({0, 0}, one);
        auto& b = weight({10, 20}, other);
        a.BasicCollision(b);
        EXPECT_FALSE(a.meets(b));
        EXPECT_LT(length(a.position() - b.position()), 200);
    }
    auto& endless = weight({0, 0}, 1);
    endless.mask = Rect::around({}, {1e15, 1e15});
    // Masks this large can't be pushed apart in any sensible number of steps. The check is that
    // the call returns.
    endless.BasicCollision(weight({0, 0}, 1));
}

TEST_F(Shop, ProductionCountsDownOnTheCalendarAndIsDoneOnce) {
    Production mill(device.system());
    EXPECT_EQ(mill.TimeProduce_stringtime(), "00:05:00");
    mill.TimeProcedure_set(101 * 3600 + 125.5, 1, 1);
    EXPECT_TRUE(mill.TimeProduce_start());
    // Hours don't wrap at a day, and the half second is not shown.
    EXPECT_EQ(mill.TimeProduce_stringtime(), "101:02:05");

    wait(100h);
    // A start while it is running is refused and leaves the remaining time alone.
    EXPECT_FALSE(mill.TimeProduce_start());
    EXPECT_FALSE(mill.TimeProduce_done());
    EXPECT_EQ(mill.TimeProduce_stringtime(), "01:02:05");

    wait(2h);
    // 102 hours are more than the time set, yet the rest stops at 0 and doesn't go negative.
    EXPECT_EQ(mill.TimeProduce_secondsleft(), 0);
    EXPECT_TRUE(mill.TimeProduce_done());
    EXPECT_FALSE(mill.TimeProduce_done());
}

TEST_F(Shop, HousePulsesWhileItProducesAndThenScores) {
    world.create<House_Shop>({.at = {300, 300}}, score).production.TimeProduce_start();
    const auto width_seen = [&] {
        run();
        return device.screen().find_art(SpriteId::house_shop)->box.width;
    };
    double widest = 0;
    // Four seconds of steps, to catch the pulse at its widest: 128 * 1.1 = 140.8.
    for (int step = 0; step < 4 * steps_per_second; ++step) widest = std::max(widest, width_seen());
    EXPECT_NEAR(widest, 128 * 1.1, 2);
    EXPECT_EQ(score, 0);

    // The default production time of five minutes.
    wait(300s);
    run(5);
    EXPECT_EQ(score, 50);
    EXPECT_EQ(width_seen(), 128);
}

TEST_F(Shop, HousesPlacedOnEachOtherMoveApart) {
    auto& first = world.create<House_Shop>({.at = {300, 300}}, score);
    auto& second = world.create<House_Shop>({.at = {300, 310}}, score);
    run();
    // They part about their middle, 305, by 64 each, which makes the 128 of a house's size.
    EXPECT_NEAR(first.y, 305 - 64, 1);
    EXPECT_NEAR(second.y, 305 + 64, 1);
}

}  // namespace
}  // namespace kestrelan::toolbox
