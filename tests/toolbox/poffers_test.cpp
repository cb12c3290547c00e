/*
 * Runs the particle presets and checks them by the number of living particles, by the boxes of
 * recorded draw calls and finally by the pixels on a real renderer. The counts depend on the exact
 * number of steps run, so the two belong together. The pixel tests reduce a picture to its lit
 * area, centre and mean colour.
 */
#include "toolbox/drawing/poffers.hpp"

#include <algorithm>

#include "room.hpp"
#include "sim/real_screen.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::ParticleSystem;

struct Poffers : InRoom {
    int particles() {
        int count = 0;
        // A preset may use more than one system, so all in the room are summed.
        for (const ParticleSystem& system : world.all<ParticleSystem>()) count += system.count();
        return count;
    }
};

TEST_F(Poffers, FinishStreamsForTenSecondsAndOutlivesItsLastParticle) {
    world.create<poffer_clean_finish>({.at = {640, 0}});
    run(100);
    EXPECT_EQ(particles(), 300);
    // Brings the total to 600 steps of streaming, ten seconds, and 313 more in which the last
    // particles die. The object is still there then and goes one frame later.
    run(500 + 313);
    EXPECT_TRUE(world.exists(Kind::poffer_clean_finish));
    EXPECT_EQ(particles(), 0);
    run();
    EXPECT_EQ(world.all().count(), 0);
}

TEST_F(Poffers, FliesComeOneEveryFifthStep) {
    world.create<poffer_flies>({});
    for (int step = 1; step <= 50; ++step) {
        run();
        // The division rounds down: none until step 5, and 10 at step 50 with none dead yet.
        ASSERT_EQ(particles(), step / 5);
    }
}

TEST_F(Poffers, ASingleShotBurstsOnce) {
    struct Puff final : Poffer {
        // A life of 100 outlasts the 50 steps of the test, so a second burst would show as more
        // than 7.
        explicit Puff(runtime::World& world)
            : Poffer(world, Kind::object, 10, {{{.life = {100, 100}}, {}, 7, 5, true}}, 1) {}
    };
    world.create<Puff>({});
    run(50);
    EXPECT_EQ(particles(), 7);
}

TEST_F(Poffers, MovedWaterfallLeavesItsOldSprayFallingWhereItWas) {
    auto& waterfall = world.create<poffer_waterfall>({.at = {200, 100}});
    run(20);
    waterfall.x = 900;
    run(20);

    std::array<int, 2> spray{};
    for (const sim::Drawn& drawn : device.screen().drawn()) {
        // The waterfall's other pictures don't count.
        if (drawn.art != info_of(SpriteId::particle_spray).file) continue;
        const Vec2 at = drawn.box.centre();
        const bool old = at.x < 500;
        // Index 1 holds the old spray and index 0 the new.
        ++spray[old];
        EXPECT_NEAR(at.x, old ? 197 : 897, 69.001);
        // The old spray has fallen for at least 20 steps of 2.39 or more, from 94 to beyond 141.8.
        // The new may still be at its start.
        EXPECT_GE(at.y, old ? 94 + 20 * 2.39 : 93.999);
    }
    EXPECT_EQ(spray, (std::array{40, 40}));
}

TEST_F(Poffers, SteamRisesAndGoesWithTheRoom) {
    world.create<poffer_steam>({.at = {640, 600}}).persistent = true;
    run(100);
    // The first one drawn is the oldest. In 99 steps of at least 1.1 it has risen from 627 to
    // above 518.1.
    const sim::Drawn& oldest = device.screen().drawn().front();
    EXPECT_LT(oldest.box.centre().y, 627 - 99 * 1.1);
    EXPECT_GT(oldest.box.width, 96);

    world.go_to(Room::rm_volume);
    run();
    // Being persistent doesn't carry the steam into the next room.
    EXPECT_EQ(world.all().count(), 0);
}

/// What the desktop's renderer shows of a preset on a black screen: where its lit pixels lie on average, and their mean
/// colour.
struct Seen {
    int lit = 0;
    Vec2 centre{};
    double red = 0, green = 0, blue = 0;
};

template <class Preset>
Seen seen_of(Vec2 at, int frames) {
    // A device and world of its own, so that nothing but this preset lights a pixel.
    sim::Device device;
    sim::RealScreen real{device};
    runtime::World world{real};
    world.start(Room::rm_main_menu);
    world.create<Preset>({.at = at});
    // Just the last frame is painted. The ones before still move the particles, frames - 1 of
    // them, so the total is frames.
    real.set_painting(false);
    for (int frame = 1; frame < frames; ++frame) world.frame();
    real.set_painting(true);
    world.frame();

    const Image image = real.frame();
    Seen seen;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color color = image.at(x, y).color;
            // Pixels too dim in all three channels count as background.
            if (std::max({color.red, color.green, color.blue}) < 40) continue;
            ++seen.lit;
            seen.centre = seen.centre + Vec2{double(x), double(y)};
            seen.red += color.red;
            seen.green += color.green;
            seen.blue += color.blue;
        }
    }
    // Avoids a division by zero, and leaves lit at 0 for the caller's check to fail on.
    if (seen.lit == 0) return seen;
    seen.centre = seen.centre / seen.lit;
    seen.red /= seen.lit;
    seen.green /= seen.lit;
    seen.blue /= seen.lit;
    return seen;
}

TEST(PoffersOnTheDesktop, EachFallsRisesOrHoversInItsOwnColours) {
    const Seen finish = seen_of<poffer_clean_finish>({640, 100}, 120);
    EXPECT_GT(finish.lit, 20000);
    EXPECT_NEAR(finish.centre.x, 647, 60);
    EXPECT_GT(finish.centre.y, 250) << "it falls";
    EXPECT_GT(finish.green, finish.blue + 20) << "yellow-green in middle age";

    const Seen waterfall = seen_of<poffer_waterfall>({640, 200}, 120);
    EXPECT_GT(waterfall.lit, 5000);
    EXPECT_NEAR(waterfall.centre.x, 637, 30);
    EXPECT_GT(waterfall.centre.y, 260) << "it falls";
    EXPECT_GT(waterfall.green, waterfall.red + 20) << "blue-green";

    const Seen steam = seen_of<poffer_steam>({640, 650}, 200);
    EXPECT_GT(steam.lit, 20000);
    EXPECT_LT(steam.centre.y, 600) << "it rises";
    EXPECT_NEAR(steam.red, steam.green, 20) << "grey";
    EXPECT_GE(steam.blue, steam.red);

    const Seen flies = seen_of<poffer_flies>({640, 300}, 300);
    EXPECT_GT(flies.lit, 100);
    EXPECT_LT(flies.lit, 20000) << "specks";
    EXPECT_GT(std::min(flies.red, flies.green), flies.blue + 25) << "glowing yellow";
}

}  // namespace
}  // namespace kestrelan::toolbox
