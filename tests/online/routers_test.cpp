/*
 * Joins games across the simulated internet, through routers that choose their ports in different
 * ways and also without routers. Time passes only when the scene runs a frame, so limits are
 * counted in frames, and a seed plays out the same way again. Homes sets the stage for the router
 * tests; joins_within then asks for the list, starts the client and waits for the greeting.
 */
#include <gmock/gmock.h>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;
using sim::PortChoice;

const std::string host_router = "203.0.113.1";

/// A host and a joiner, each behind a router, and the master between them.
struct Homes {
    // The players are members, so they are built, and the host has started its server, before this
    // body adds the routers and the master. No frame runs until the end, when ten give the host's
    // first lines time to reach the master.
    explicit Homes(PortChoice host_ports, std::uint64_t seed = 1) : scene(seed) {
        scene.internet.link = {.delay = 40ms, .jitter = 20ms};
        scene.internet.add_router({.address = host_router, .inside = "192.168.1.", .ports = host_ports});
        scene.internet.add_router({.address = "192.0.2.1", .inside = "192.168.2."});
        scene.start_master();
        scene.run(10);
    }

    bool joins_within(int frames) {
        joiner.nubra.nubra_downloadServerList();
        scene.run(10);
        joiner.engine.zelt_clientStart(host_router, 0);
        return scene.run_until([&] { return joiner.greeted(); }, frames);
    }

    Scene scene;
    Player& host = scene.add_host("192.168.1.2");
    Player& joiner = scene.add_player("192.168.2.2");
};

TEST(ThroughRouters, ThatKeepThePort) {
    Homes homes(PortChoice::preserving);
    EXPECT_TRUE(homes.joins_within(seconds(1)));
    homes.scene.run(seconds(20));
    EXPECT_TRUE(homes.joiner.greeted());
    EXPECT_THAT(homes.host.engine.zelt_getPlayers(), testing::SizeIs(2));
}

TEST(ThroughRouters, WhenTheFirstLinesToTheMasterAreLost) {
    Homes homes(PortChoice::preserving);
    int lost = 0;
    // Set after the constructor's ten frames. It counts only what goes to the master, takes out
    // three datagrams (lost is 1, 2, 3) and lets the fourth and later ones pass.
    homes.scene.internet.intercept = [&](const sim::Datagram& sent) {
        return sent.to == master_endpoint && ++lost < 4;
    };
    EXPECT_TRUE(homes.joins_within(seconds(1)));
}

TEST(ThroughRouters, ThatHandOutTheNextPort) {
    Homes homes(PortChoice::next_port);
    EXPECT_TRUE(homes.joins_within(seconds(2)));
    EXPECT_TRUE(homes.joiner.logged("Try connect using sequence server port: 40001"));
}

// The reported port replaces the nearer end of the range, which leaves three quarters of it on average.
TEST(ThroughRouters, ThatStayWithinARememberedRangeMostJoinsSucceed) {
    int predicted = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Homes homes(PortChoice::within_range, seed);
        auto& files = homes.joiner.stage.device.files().contents;
        files["nubra_predict.ini"] = "[predict-203.0.113.1]\nvalue1=40000\nvalue2=40301";
        if (homes.joins_within(seconds(5)) && homes.joiner.logged("using predict server port")) ++predicted;
    }
    // Three joins in five have to succeed by prediction; one that got in some other way is not
    // counted.
    EXPECT_GE(predicted, 24);
}

TEST(ThroughRouters, ThatAreHopelessTheJoinFailsAfterFiveSeconds) {
    Homes homes(PortChoice::hopeless);
    EXPECT_FALSE(homes.joins_within(seconds(5)));
    // The deadline lies between five seconds and fifteen frames more: not yet failed here, failed
    // after the next run.
    EXPECT_FALSE(homes.joiner.engine.zelt_clientConnectionFailed());
    homes.scene.run(15);
    EXPECT_TRUE(homes.joiner.engine.zelt_clientConnectionFailed());
    EXPECT_TRUE(homes.joiner.stage.device.shows("-- NUBRA : CLIENT 0 - Could not connect to server!"));
}

TEST(DirectJoin, AGameHostedOnTheMastersMachineCanBeJoined) {
    Scene scene;
    scene.start_master();
    scene.add_host(master_endpoint.address);
    auto& joiner = scene.add_player("192.0.2.9");
    scene.run();
    joiner.engine.zelt_clientStart(master_endpoint.address, 0);
    EXPECT_TRUE(scene.run_until([&] { return joiner.greeted(); }, 10));
}

void join_drop_out_and_return(std::chrono::milliseconds delay, std::uint64_t seed) {
    const net::Config without_master{.nubra_master_ip = "127.0.0.2"};
    Scene scene(seed);
    scene.internet.link = {.loss = 0.25, .duplication = 0.25, .delay = delay, .jitter = 100ms};
    auto& host = scene.add_host("192.168.1.2", without_master);
    auto& joiner = scene.add_player("192.168.1.3", without_master);

    for (const char* visit : {"first", "second"}) {
        SCOPED_TRACE(visit);
        joiner.engine.zelt_clientStart("192.168.1.2", hosted_port);
        ASSERT_TRUE(scene.run_until([&] { return joiner.greeted(); }, seconds(10)));
        scene.run(seconds(10));
        ASSERT_TRUE(joiner.greeted());
        ASSERT_THAT(host.engine.zelt_getPlayers(), testing::SizeIs(2));
        // The second visit starts with no frame run since this stop, and the count of two must
        // hold again, so the host may not keep the first visit as a third player.
        joiner.engine.zelt_clientStop();
    }
}

TEST(DirectJoin, OnBadWifiAJoinerGetsInStaysAndCanReturn) {
    for (const auto delay : {250ms, 1000ms}) {
        for (std::uint64_t seed = 1; seed <= 50; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", " << delay.count() << " ms");
            join_drop_out_and_return(delay, seed);
        }
    }
}

}  // namespace
}  // namespace kestrelan::online
