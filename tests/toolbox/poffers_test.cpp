#include "toolbox/drawing/poffers.hpp"

#include "room.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::ParticleSystem;

struct Poffers : InRoom {
    int particles() {
        int count = 0;
        for (const ParticleSystem& system : world.all<ParticleSystem>()) count += system.count();
        return count;
    }
};

TEST_F(Poffers, FinishStreamsForTenSecondsAndOutlivesItsLastParticle) {
    world.create<poffer_clean_finish>({.at = {640, 0}});
    run(100);
    EXPECT_EQ(particles(), 300);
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
        ASSERT_EQ(particles(), step / 5);
    }
}

TEST_F(Poffers, ASingleShotBurstsOnce) {
    struct Puff final : Poffer {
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
        if (drawn.art != info_of(SpriteId::particle_spray).file) continue;
        const Vec2 at = drawn.box.centre();
        const bool old = at.x < 500;
        ++spray[old];
        EXPECT_NEAR(at.x, old ? 197 : 897, 69.001);
        EXPECT_GE(at.y, old ? 94 + 20 * 2.39 : 93.999);
    }
    EXPECT_EQ(spray, (std::array{40, 40}));
}

TEST_F(Poffers, SteamRisesAndGoesWithTheRoom) {
    world.create<poffer_steam>({.at = {640, 600}}).persistent = true;
    run(100);
    const sim::Drawn& oldest = device.screen().drawn().front();
    EXPECT_LT(oldest.box.centre().y, 627 - 99 * 1.1);
    EXPECT_GT(oldest.box.width, 96);

    world.go_to(Room::rm_volume);
    run();
    EXPECT_EQ(world.all().count(), 0);
}

}  // namespace
}  // namespace kestrelan::toolbox
