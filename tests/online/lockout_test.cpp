// Strangers who flood a listed game with punches, and the honest joiners who must still get in.
#include <gmock/gmock.h>

#include <algorithm>

#include "online/protocol.hpp"
#include "runtime/random.hpp"
#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const Endpoint public_host{"203.0.113.1", hosted_port};

/// One address that punches at the host, each time from a port that it has not used before, and that can also have the
/// master announce such ports to the host.
struct Flooder {
    Flooder(Scene& scene, const std::string& address) : address(address), puppet(scene.add_puppet({address, 1})) {}

    void punch(const Endpoint& host, int count) {
        for (int i = 0; i < count; ++i) open().send(host, "\xFD");
    }
    void ask_master_for(const std::string& host_address, int count) {
        for (int i = 0; i < count; ++i) {
            open().send(master_endpoint, line(word::connect));
            puppet.call(master_endpoint, connect_request_block(host_address));
        }
    }
    /// The replies to all of its ports.
    long replies() const { return long(puppet.datagrams.size()); }

    platform::UdpSocket& open() {
        sockets.push_back(puppet.network->open_udp({"", next_port++}));
        return *sockets.back();
    }

    std::string address;
    Puppet& puppet;
    std::vector<std::unique_ptr<platform::UdpSocket>> sockets;
    std::uint16_t next_port = 2;
};

/// 32 punches every 8 s from 4 addresses, each from a new port, once kept every joiner out; this sends `scale` times as
/// many.
struct Attack {
    Attack(Scene& scene, int scale, int addresses = 4) : scale(scale) {
        for (int i = 0; i < addresses; ++i) flooders.emplace_back(scene, "198.18.0." + std::to_string(i + 1));
    }

    /// Runs the scene for so many frames, with a burst every 8 s, the first at once.
    void go_on(Scene& scene, const Endpoint& host, int frames, bool through_master = false) {
        for (int frame = 0; frame < frames; ++frame, ++frames_flooded) {
            if (frames_flooded % seconds(8) == 0) burst(host, through_master);
            scene.run();
        }
    }

    void burst(const Endpoint& host, bool through_master) {
        const int each = 32 * scale / int(flooders.size());
        for (Flooder& flooder : flooders) {
            flooder.punch(host, std::max(each, 1));
            if (through_master) flooder.ask_master_for(host.address, std::min(std::max(each, 1), 8));
        }
    }

    int scale;
    std::deque<Flooder> flooders;
    int frames_flooded = 0;
};

/// Runs the attack until the player is greeted; false when that takes more than so many frames.
bool greeted_within(Scene& scene, Attack& attack, const Endpoint& host, Player& player, int frames,
                    bool through_master = false) {
    for (int frame = 0; frame < frames; ++frame) {
        if (player.greeted()) return true;
        attack.go_on(scene, host, 1, through_master);
    }
    return player.greeted();
}

struct Lockout : testing::TestWithParam<int> {};

TEST_P(Lockout, AnAnnouncedJoinerIsGreetedInTheUsualTime) {
    Scene scene;
    scene.internet.link = {.delay = 40ms, .jitter = 20ms};
    scene.internet.add_router({.address = "192.0.2.1", .inside = "192.168.2."});
    scene.start_master();
    Player& host = scene.add_host(public_host.address);
    Player& joiner = scene.add_player("192.168.2.2");
    Attack attack(scene, GetParam());
    attack.go_on(scene, public_host, seconds(1), true);

    for (int join = 1; join <= 3; ++join) {
        SCOPED_TRACE(join);
        joiner.nubra.nubra_downloadServerList();
        attack.go_on(scene, public_host, 10, true);
        ASSERT_TRUE(joiner.engine.zelt_clientStart(public_host.address, 0));
        ASSERT_TRUE(greeted_within(scene, attack, public_host, joiner, seconds(1), true));
        EXPECT_THAT(host.engine.zelt_getPlayers(), testing::SizeIs(2));
        joiner.engine.zelt_clientDisconnect();
        attack.go_on(scene, public_host, seconds(3), true);
    }
}

TEST_P(Lockout, ADirectJoinerFromAnAddressOfItsOwnIsGreeted) {
    const net::Config without_master{.nubra_master_ip = "127.0.0.2"};
    Scene scene;
    Player& host = scene.add_host(public_host.address, without_master);
    Player& joiner = scene.add_player("192.0.2.9", without_master);
    Attack attack(scene, GetParam());
    attack.go_on(scene, public_host, seconds(1));

    ASSERT_TRUE(joiner.engine.zelt_clientStart(public_host.address, hosted_port));
    EXPECT_TRUE(greeted_within(scene, attack, public_host, joiner, 10));
    attack.go_on(scene, public_host, seconds(10));
    EXPECT_TRUE(joiner.greeted());
    EXPECT_THAT(host.engine.zelt_getPlayers(), testing::SizeIs(2));
}

// Whoever asks the master for a game has it announced, so a flood can hold announced places too, but only its own.
TEST_P(Lockout, AJoinerGetsInWhileTheMasterAnnouncesTheFlood) {
    Scene scene;
    Puppet& master = scene.add_puppet(master_endpoint);
    Player& host = scene.add_host(public_host.address);
    Player& joiner = scene.add_player("192.0.2.9", {.nubra_master_ip = "127.0.0.2"});
    scene.run();
    ASSERT_FALSE(master.streams.empty());
    const auto announce = [&](const Endpoint& endpoint) { master.streams[0].connection->send(connect_info(endpoint)); };

    Attack attack(scene, GetParam());
    const auto burst = [&] {
        for (Flooder& flooder : attack.flooders) {
            for (int i = 0; i < 8 * GetParam(); ++i) {
                const std::uint16_t port = flooder.next_port;
                announce({flooder.address, port});
                flooder.punch(public_host, 1);
            }
        }
    };
    burst();
    scene.run(seconds(1));

    announce({"192.0.2.9", 1});  // Its router may show the host another port.
    ASSERT_TRUE(joiner.engine.zelt_clientStart(public_host.address, hosted_port));
    for (int frame = 0; frame < 10 && !joiner.greeted(); ++frame) {
        if (frame % 2 == 0) burst();
        scene.run();
    }
    EXPECT_TRUE(joiner.greeted());
    EXPECT_THAT(host.engine.zelt_getPlayers(), testing::SizeIs(2));
}

INSTANTIATE_TEST_SUITE_P(AtTheRateThatKeptJoinersOutAndTenTimesIt, Lockout, testing::Values(1, 10));

// Each punch would otherwise draw 181 notices.
TEST(PunchFlood, DrawsBoundedRepliesWhileANewcomerStillGetsItsNotices) {
    for (const int addresses : {4, 40}) {
        SCOPED_TRACE(addresses);
        Scene scene;
        scene.add_host(public_host.address, {.nubra_master_ip = "127.0.0.2"});
        Attack attack(scene, 10, addresses);
        attack.go_on(scene, public_host, seconds(1));

        Puppet& newcomer = scene.add_puppet({"192.0.2.9", 4000});
        const long sent_before = scene.internet.sent_by(public_host.address).datagrams;
        std::vector<long> replies_before;
        for (const Flooder& flooder : attack.flooders) replies_before.push_back(flooder.replies());
        newcomer.udp->send(public_host, "\xFD");
        for (int frame = 0; frame < seconds(3); ++frame) {
            attack.go_on(scene, public_host, 1);
            if (frame % 6 == 0) attack.burst(public_host, false);  // Ten bursts a second.
        }

        const long sent = scene.internet.sent_by(public_host.address).datagrams - sent_before;
        EXPECT_LE(sent, seconds(3) * 8 + 10) << "eight a step";
        for (std::size_t i = 0; i < attack.flooders.size(); ++i) {
            EXPECT_LE(attack.flooders[i].replies() - replies_before[i], seconds(3)) << "one a step";
        }
        // Beyond 32 addresses each holds one place, and a mere punch can hold its own no better.
        if (addresses == 4) {
            EXPECT_GE(std::ranges::count(newcomer.datagrams, "\xFC"), seconds(3) - 2);
        }
    }
}

// Past 32 addresses a flood displaces even a newcomer of an address of its own, but never a player.
TEST(PunchFlood, FromFortyAddressesLeavesAPlayerInTheGame) {
    const net::Config without_master{.nubra_master_ip = "127.0.0.2"};
    Scene scene;
    Player& host = scene.add_host(public_host.address, without_master);
    Player& joiner = scene.add_player("192.0.2.9", without_master);
    joiner.engine.zelt_clientStart(public_host.address, hosted_port);
    ASSERT_TRUE(scene.run_until([&] { return joiner.greeted(); }, 10));

    Attack attack(scene, 10, 40);
    for (int frame = 0; frame < seconds(10); ++frame) {
        attack.go_on(scene, public_host, 1);
        if (frame % 6 == 0) attack.burst(public_host, false);
    }
    EXPECT_TRUE(joiner.greeted());
    EXPECT_THAT(host.engine.zelt_getPlayers(), testing::SizeIs(2));
}

/// A joiner behind a router, whose master the test plays: it tells the joiner where the host is, once, and tells the
/// host of the joiner and of whoever else the test names.
// Without a flood, this join takes 15 to 20 frames.
constexpr int usual_frames = seconds(1);

/// A joiner behind a router that shows the host another port than it showed the master, whose master the test plays: it
/// tells the joiner where the host is, once, and tells the host of the joiner and of whoever else the test names.
struct AnnouncedJoin : testing::TestWithParam<int> {
    AnnouncedJoin() {
        EXPECT_TRUE(scene.run_until([&] { return !master.streams.empty(); }, seconds(1))) << "the host registers";
    }

    static Scene& behind_a_router(Scene& scene) {
        scene.internet.link = {.delay = 40ms, .jitter = 20ms};
        scene.internet.add_router(
            {.address = "192.0.2.1", .inside = "192.168.2.", .ports = sim::PortChoice::next_port});
        return scene;
    }

    void announce(const Endpoint& endpoint) { master.streams.at(0).connection->send(connect_info(endpoint)); }

    /// Runs the flood and the join until the joiner is greeted; false when that takes more than so many frames.
    bool greeted_within(int frames, const std::function<void()>& flood) {
        const bool started = joiner.engine.zelt_clientStart(public_host.address, 0);
        bool answered = false;
        for (int frame = 0; started && frame < frames && !joiner.greeted(); ++frame) {
            flood();
            scene.run();
            for (; !answered && lines_read < master.senders.size(); ++lines_read) {
                const Endpoint& from = master.senders[lines_read];
                if (from.address != joiner_public || master.datagrams[lines_read] != line(word::connect)) continue;
                master.udp->send(from, connect_info(public_host));
                announce(from);
                answered = true;
            }
        }
        return joiner.greeted();
    }

    /// Keeps the flood up for so many frames; false when the joiner lost its place in the game meanwhile.
    bool stays_for(int frames, const std::function<void()>& flood) {
        for (int frame = 0; frame < frames; ++frame) {
            flood();
            scene.run();
        }
        return joiner.greeted() && host.engine.zelt_getPlayers().size() == 2;
    }

    /// Into a flood that has begun, the joiner joins within so many frames, plays a while and leaves, three times.
    void joins_again_and_again(const std::function<void()>& flood, int within = usual_frames) {
        stays_for(seconds(1), flood);
        for (int join = 1; join <= 3; ++join) {
            SCOPED_TRACE(join);
            EXPECT_TRUE(greeted_within(within, flood));
            EXPECT_TRUE(stays_for(seconds(2), flood));
            joiner.engine.zelt_clientDisconnect();
            stays_for(seconds(1), flood);
        }
    }

    /// Punches from the joiner's own address, 2,000 a second times the test's scale, each from a random port, so many
    /// from each port one after the other.
    std::function<void()> own_address_flood(std::uint64_t seed, int per_port) {
        const std::shared_ptr<platform::Network> forger = scene.internet.join(joiner_public);
        return [forger, per_port, random = runtime::Random(seed), sent = 0, frame = 0]() mutable {
            for (++frame; sent < 2000 * GetParam() * frame / steps_per_second; sent += per_port) {
                const auto port = std::uint16_t(random.whole(1024, 65535));
                const auto socket = forger->open_udp({"", port});
                for (int punch = 0; socket && punch < per_port; ++punch) socket->send(public_host, "\xFD");
            }
        };
    }

    const std::string joiner_public = "192.0.2.1";
    Scene scene_;
    Scene& scene = behind_a_router(scene_);
    Puppet& master = scene.add_puppet(master_endpoint);
    Player& host = scene.add_host(public_host.address);
    Player& joiner = scene.add_player("192.168.2.2");
    std::size_t lines_read = 0;
};

/// Each frame, every address of the flood asks the master for the host and punches from a port that it has not used
/// before: 70 addresses once kept an announced joiner out for 180 frames.
TEST_P(AnnouncedJoin, IsGreetedWhileTheMasterAnnouncesAFloodFromFreshPorts) {
    std::vector<std::string> addresses;
    std::vector<std::unique_ptr<platform::Network>> flooders;
    for (int i = 0; i < 70 * GetParam(); ++i) {
        addresses.push_back("198.18." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1));
        flooders.push_back(scene.internet.join(addresses.back()));
    }
    std::uint16_t port = 1024;
    const auto flood = [&] {
        for (std::size_t i = 0; i < flooders.size(); ++i) {
            announce({addresses[i], port});
            flooders[i]->open_udp({"", port})->send(public_host, "\xFD");
        }
        ++port;
    };
    joins_again_and_again(flood);
}

/// Punches from the joiner's own address, each from a random port, as a forger or a carrier's crowd sends them: 2,000 a
/// second once pushed the honest endpoint out of its address's places and off the player list.
TEST_P(AnnouncedJoin, IsGreetedAndStaysWhileItsOwnAddressFloodsTheHost) {
    joins_again_and_again(own_address_flood(7, 1));
}

/// The same, each forged port punching twice, as a joiner's does: such ports spend the budget of ports seen again too,
/// and the joiner that the master announced must still come in, though it waits its turn among them.
TEST_P(AnnouncedJoin, IsGreetedWhileItsOwnAddressPunchesTwiceFromEachPort) {
    joins_again_and_again(own_address_flood(11, 2), seconds(2));
}

/// New ports at the joiner's own address, one a frame times the test's scale, each punching every frame for a second:
/// about 3,600 datagrams a second once kept the joiner out of every try, and a forged port that had punched twice took
/// the place of a joiner that the sync layer had just seated.
TEST_P(AnnouncedJoin, IsGreetedAndStaysWhileNewPortsOfItsAddressPunchEveryFrame) {
    const std::shared_ptr<platform::Network> forger = scene.internet.join(joiner_public);
    std::deque<std::unique_ptr<platform::UdpSocket>> ports;
    runtime::Random random(5);
    const auto flood = [&] {
        for (int i = 0; i < GetParam(); ++i) {
            if (auto socket = forger->open_udp({"", std::uint16_t(random.whole(1024, 65535))})) {
                ports.push_back(std::move(socket));
            }
        }
        while (ports.size() > std::size_t(seconds(1) * GetParam())) ports.pop_front();
        for (const auto& port : ports) port->send(public_host, "\xFD");
    };
    stays_for(seconds(1), flood);
    for (int join = 1; join <= 6; ++join) {
        SCOPED_TRACE(join);
        EXPECT_TRUE(greeted_within(seconds(5), flood));
        EXPECT_TRUE(stays_for(seconds(10), flood)) << "still seated 10 s later";
        joiner.engine.zelt_clientDisconnect();
        stays_for(seconds(1), flood);
    }
}

INSTANTIATE_TEST_SUITE_P(AtTheRateThatKeptJoinersOutAndTenTimesIt, AnnouncedJoin, testing::Values(1, 10));

/// Strangers that each cause two kinds of line at the host every frame: 24 once kept the joiner's own line out of the
/// log.
struct CrowdInTheLog : testing::TestWithParam<int> {};

TEST_P(CrowdInTheLog, LeavesTheJoinersLinesInTheHostsLogAndTheLogShort) {
    const net::Config without_master{.nubra_master_ip = "127.0.0.2"};
    Scene scene;
    Player& host = scene.add_host(public_host.address, without_master);
    Player& joiner = scene.add_player("192.0.2.9", without_master);
    std::vector<Puppet*> strangers;
    for (int i = 0; i < 24 * GetParam(); ++i) {
        strangers.push_back(
            &scene.add_puppet({"198.18." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1), 4000}));
    }
    const auto crowd = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (Puppet* stranger : strangers) {
                stranger->udp->send(public_host, "\x74");  // Cut short.
                stranger->udp->send(public_host,
                                    "\x74\x00\x00"
                                    "chess\0"s);  // Of another game.
            }
            scene.run();
        }
    };
    const auto& log = host.stage.device.system().log_lines;
    const auto lines_in = [&](int frames) {
        const std::size_t before = log.size();
        crowd(frames);
        return log.size() - before;
    };
    crowd(seconds(2));

    ASSERT_TRUE(joiner.engine.zelt_clientStart(public_host.address, hosted_port));
    const std::size_t joined_at = log.size();
    crowd(seconds(2));
    EXPECT_TRUE(joiner.greeted());
    EXPECT_TRUE(std::any_of(log.begin() + long(joined_at), log.end(), [](const std::string& line) {
        return line.find("CONNECTED TO CLIENT 192.0.2.9:") != std::string::npos;
    }));

    crowd(seconds(30));  // Until every stranger's first lines are out.
    EXPECT_LE(lines_in(seconds(5)), 5U * 6) << "a few lines a second";
    scene.run(seconds(2));
    const std::size_t quiet_from = log.size();
    scene.run(seconds(3));
    EXPECT_TRUE(std::none_of(log.begin() + long(quiet_from), log.end(), [](const std::string& line) {
        return line.find("Left out") != std::string::npos;
    })) << "nothing is left out once the crowd has gone";
}

INSTANTIATE_TEST_SUITE_P(AtTheSizeThatHidTheJoinerAndTenTimesIt, CrowdInTheLog, testing::Values(1, 10));

/// Fresh addresses, each sending one cut-short datagram and nothing more: two a frame once kept every summary and the
/// joiner's own line out of the host's log, for as long as they came.
struct TrickleInTheLog : testing::TestWithParam<int> {};

TEST_P(TrickleInTheLog, LeavesTheJoinersLineInTheHostsLogOverAMinute) {
    const net::Config without_master{.nubra_master_ip = "127.0.0.2"};
    Scene scene;
    Player& host = scene.add_host(public_host.address, without_master);
    Player& joiner = scene.add_player("192.0.2.9", without_master);
    std::deque<std::shared_ptr<platform::Network>> trickle;
    int fresh = 0;
    const auto trickle_for = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            for (int i = 0; i < 2 * GetParam(); ++i, ++fresh) {
                trickle.push_back(scene.internet.join("198.18." + std::to_string(fresh / 250 % 250) + "." +
                                                      std::to_string(fresh % 250 + 1)));
                if (const auto socket = trickle.back()->open_udp({"", 4000})) socket->send(public_host, "\x74");
            }
            while (trickle.size() > 120U * unsigned(GetParam())) trickle.pop_front();
            scene.run();
        }
    };
    const auto& log = host.stage.device.system().log_lines;
    const auto lines_since = [&](std::size_t from, std::string_view text) {
        return std::count_if(log.begin() + long(from), log.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    trickle_for(seconds(40));
    const std::size_t joined_at = log.size();
    ASSERT_TRUE(joiner.engine.zelt_clientStart(public_host.address, hosted_port));
    trickle_for(seconds(5));
    EXPECT_TRUE(joiner.greeted());
    EXPECT_EQ(lines_since(joined_at, "CONNECTED TO CLIENT 192.0.2.9:"), 1);
    trickle_for(seconds(20));
    EXPECT_GE(lines_since(joined_at, "Left out"), 20) << "the summaries go on once a second";
}

INSTANTIATE_TEST_SUITE_P(AtTheRateThatHidTheJoinerAndTenTimesIt, TrickleInTheLog, testing::Values(1, 10));

TEST(PunchFlood, WritesAFewLinesASecondToTheDebugLog) {
    Scene scene;
    scene.start_master();  // Without it the host would show a message box and wait.
    auto debug = online_config();
    debug.debuglevel = net::LogLevel::DEBUG;
    Player& host = scene.add_host(public_host.address, debug);
    Attack attack(scene, 10, 1);
    attack.go_on(scene, public_host, seconds(1));
    const auto& log = host.stage.device.system().log_lines;
    const auto punch_lines = [&] {
        return std::ranges::count_if(log,
                                     [](const std::string& line) { return line.starts_with("-- NUBRA : SERVER"); });
    };

    const auto before = punch_lines();
    for (int frame = 0; frame < seconds(5); ++frame) {
        attack.go_on(scene, public_host, 1);
        if (frame % 6 == 0) attack.burst(public_host, false);
    }
    EXPECT_LE(punch_lines() - before, 5 * 3 + 3);
}

}  // namespace
}  // namespace kestrelan::online
