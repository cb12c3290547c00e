#include <gmock/gmock.h>

#include <algorithm>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

const Endpoint host_endpoint{"203.0.113.1", hosted_port};
const Endpoint joiner_endpoint{"192.0.2.9", 4000};
const std::string notice_of_joiner = "\xFF"s + "192.0.2.9\0"s + "4000\0"s;

struct Hosting : testing::Test {
    static net::Config with_keepalive_every(int steps) {
        auto config = online_config();
        config.nubra_rctintv = steps;
        return config;
    }

    Scene scene;
    Puppet& master = scene.add_puppet(master_endpoint);
    Puppet& joiner = scene.add_puppet(joiner_endpoint);
    Player& host = scene.add_host(host_endpoint.address, with_keepalive_every(1000));
};

TEST_F(Hosting, RegistersAtOnceAndThenKeepsAlive) {
    host.engine.zelt_setData(2, "Den");
    host.engine.zelt_setData(9, "nowhere");
    const auto block = "reg2\n\0"s + "1.2.3\n\0kestrelan_100\n\0Den\n\0\n\0\n\0\n\0\n\0\n\0"s + "7000\n\0"s;

    scene.run();
    EXPECT_THAT(master.datagrams, ElementsAre("reg\n\0"s));
    scene.run(1000);
    EXPECT_EQ(master.streams.at(0).heard, block);
    scene.run();
    EXPECT_EQ(master.streams[0].heard, block + "ping\n\0"s);
    scene.run(1001);
    EXPECT_EQ(master.streams[0].heard, block + "ping\n\0ping\n\0"s);
}

TEST_F(Hosting, RegistersAgainWhenTheMasterHasHungUpOrTheDataAreCommitted) {
    scene.run();
    master.streams.at(0).connection.reset();
    scene.run(1001);
    ASSERT_THAT(master.streams, SizeIs(2));

    host.engine.zelt_setData(3, "New rules");
    host.engine.zelt_commitData();
    scene.run();
    ASSERT_THAT(master.streams, SizeIs(3));
    EXPECT_TRUE(master.streams[1].closed);
    EXPECT_THAT(master.streams[2].heard, HasSubstr("New rules"));
    EXPECT_THAT(master.datagrams, SizeIs(3));

    master.streams[2].connection->send(notice_of_joiner);
    scene.run();
    EXPECT_THAT(joiner.datagrams, ElementsAre("\xFD"));
}

TEST_F(Hosting, PunchesTowardsAnAnnouncedJoinerUntilTheTimeIsUp) {
    scene.run();
    const auto invalid = "\xFF"s + "192.0.2.9\0"s + "69536\0\xFF"s + "255.255.255.255\0"s + "4000\0"s;
    master.streams.at(0).connection->send(invalid + "\xFE" + notice_of_joiner);
    const auto sent_before = scene.internet.sent_by(host_endpoint.address).datagrams;
    scene.run(100);
    master.streams[0].connection->send(notice_of_joiner);
    scene.run(seconds(6));

    EXPECT_THAT(joiner.datagrams, testing::AllOf(SizeIs(301), Each("\xFD")));
    EXPECT_EQ(scene.internet.sent_by(host_endpoint.address).datagrams - sent_before, 301);
}

TEST_F(Hosting, ConfirmsAPunchForThreeSecondsAndStopsPunching) {
    scene.run();
    master.streams.at(0).connection->send(notice_of_joiner);
    joiner.udp->send(host_endpoint, "\xFD");
    scene.run(100);
    joiner.udp->send(host_endpoint, "\xFD");
    scene.run(seconds(4));
    EXPECT_THAT(joiner.datagrams, testing::AllOf(SizeIs(181), Each("\xFC")));
}

TEST_F(Hosting, TellsItsDataOnlyToThoseWhoHavePunchedAndNotYetExpired) {
    const auto answers_to_a_request = [&] {
        joiner.datagrams.clear();
        joiner.udp->send(host_endpoint, "\xFB");
        scene.run();
        return joiner.datagrams;
    };
    EXPECT_THAT(answers_to_a_request(), IsEmpty());

    joiner.udp->send(host_endpoint, "\xFD");
    scene.run(seconds(7));
    EXPECT_THAT(answers_to_a_request(), ElementsAre("\xFAkestrelan_100\0\0\0\0\0\0\0"s + "7000\0"s));

    scene.run(seconds(2));
    EXPECT_THAT(answers_to_a_request(), IsEmpty());
}

// An endpoint that answers only the last of its notices still has the whole timeout from that notice in which to
// greet, however long ago it first punched; after that its greeting makes no player.
TEST_F(Hosting, AListedEndpointHasTheTimeoutFromItsLastNoticeToGreet) {
    const std::string greeting = "\x74\x15\x05"s + "kestrelan_100\0"s;
    const struct {
        int greets_after;  // Frames after its answer.
        bool seated;
    } cases[] = {{seconds(4) + seconds(1) / 2, true}, {seconds(5) + seconds(1) / 2, false}};
    std::uint16_t port = 5000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.greets_after);
        Puppet& late = scene.add_puppet({"192.0.2.50", ++port});
        late.udp->send(host_endpoint, "\xFD");
        scene.run(seconds(3) - 2);  // Told every step, and it says nothing until the last notice.
        late.datagrams.clear();
        scene.run(4);
        ASSERT_THAT(late.datagrams, Not(IsEmpty()));
        late.datagrams.clear();
        scene.run(2);
        ASSERT_THAT(late.datagrams, IsEmpty()) << "the notices are over";
        late.udp->send(host_endpoint, "\xFD");
        scene.run(c.greets_after);
        const auto& log = host.stage.device.system().log_lines;
        const std::size_t before = log.size();
        late.udp->send(host_endpoint, greeting);
        scene.run(2);
        const bool seated = std::any_of(log.begin() + std::ptrdiff_t(before), log.end(), [&](const std::string& line) {
            return line.find("192.0.2.50:" + std::to_string(port) + " . Adding to the playermap") != std::string::npos;
        });
        EXPECT_EQ(seated, c.seated);
    }
}

// A player that the sync layer has dropped, here for want of keepalives, gives up its place at once, and may come again
// from the same endpoint.
TEST_F(Hosting, APlayerWhoHasGoneMayComeAgainFromTheSameEndpoint) {
    const std::string greeting = "\x74\x15\x05"s + "kestrelan_100\0"s;
    const auto& log = host.stage.device.system().log_lines;
    const auto seated = [&] {
        return std::ranges::count_if(log, [](const std::string& line) {
            return line.find("192.0.2.9:4000 . Adding to the playermap") != std::string::npos;
        });
    };
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE(visit);
        joiner.udp->send(host_endpoint, "\xFD");
        scene.run(2);
        joiner.udp->send(host_endpoint, "\xFD");
        joiner.udp->send(host_endpoint, greeting);
        scene.run(2);
        EXPECT_EQ(seated(), visit);
        scene.run(seconds(6));  // It says nothing more, and is dropped; not yet idle for long enough to be forgotten.
        EXPECT_THAT(host.engine.zelt_getPlayers(), SizeIs(1));
    }
}

// Whom the master announced gets in however many ports of its own address come before it in every step: a new one
// that spends the address's budget for newcomers and takes the slot in which the joiner's port was remembered, and
// others, each seen again, that spend the budget of ports seen again.
TEST_F(Hosting, AnAnnouncedJoinerIsToldThoughItsAddressSpendsItsBudgets) {
    scene.run();
    master.streams.at(0).connection->send(notice_of_joiner);
    const std::shared_ptr<platform::Network> forger = scene.internet.join(joiner_endpoint.address);
    std::vector<std::unique_ptr<platform::UdpSocket>> ports;
    std::uint16_t port = 20000;
    for (int frame = 1; frame <= 20; ++frame) {
        const auto& in_its_slot = ports.emplace_back(forger->open_udp({"", std::uint16_t(4000 + 1024 * frame)}));
        in_its_slot->send(host_endpoint, "\xFD");
        for (int i = 0; i < 10; ++i) {
            const auto& socket = ports.emplace_back(forger->open_udp({"", ++port}));
            socket->send(host_endpoint, "\xFD");
            socket->send(host_endpoint, "\xFD");
        }
        joiner.udp->send(host_endpoint, "\xFD");
        scene.run();
    }
    EXPECT_THAT(joiner.datagrams, testing::Contains("\xFC"s));
}

// A router that takes a new port for each destination punches from one a little above the port that the master saw:
// the sixteenth above is still the announced joiner's, while its address floods the host with fresh ports.
TEST_F(Hosting, APortALittleAboveTheAnnouncedOneIsToldThoughItsAddressSpendsItsBudgets) {
    scene.run();
    master.streams.at(0).connection->send(notice_of_joiner);
    const std::shared_ptr<platform::Network> routers_side = scene.internet.join(joiner_endpoint.address);
    const auto joiners_port = routers_side->open_udp({"", 4016});
    std::vector<std::unique_ptr<platform::UdpSocket>> ports;
    std::uint16_t port = 20000;
    bool told = false;
    for (int frame = 1; frame <= 20 && !told; ++frame) {
        for (int i = 0; i < 10; ++i) {
            const auto& socket = ports.emplace_back(routers_side->open_udp({"", ++port}));
            socket->send(host_endpoint, "\xFD");
            socket->send(host_endpoint, "\xFD");
        }
        joiners_port->send(host_endpoint, "\xFD");
        scene.run();
        for (const auto& event : routers_side->poll()) {
            told = told || (event.socket == joiners_port->id() && event.data == "\xFC");
        }
    }
    EXPECT_TRUE(told);
}

// However the requests fall, as a joiner's repeats or a flood of them, no second holds more than four answers.
TEST_F(Hosting, AnswersAskingForDataFourTimesInAnySecond) {
    joiner.udp->send(host_endpoint, "\xFD");
    scene.run(2);
    joiner.udp->send(host_endpoint, "\xFD");  // After the notice: the joiner has answered.
    scene.run(2);
    std::vector<int> answered_in;  // The frame of each answer.
    for (int frame = 0; frame < seconds(3); ++frame) {
        const std::size_t before = joiner.datagrams.size();
        joiner.udp->send(host_endpoint, "\xFB");
        if (frame % 7 == 0) joiner.udp->send(host_endpoint, "\xFB");
        scene.run();
        for (std::size_t i = before; i < joiner.datagrams.size(); ++i) {
            if (joiner.datagrams[i].starts_with('\xFA')) answered_in.push_back(frame);
        }
    }
    EXPECT_EQ(answered_in.size(), 12U);
    for (std::size_t i = 4; i < answered_in.size(); ++i) {
        EXPECT_GE(answered_in[i] - answered_in[i - 4], seconds(1)) << "the answer at frame " << answered_in[i];
    }
}

TEST_F(Hosting, AFloodOfPunchesDrawsFewRepliesAndKeepsNobodyOutForLong) {
    const auto flood_from = [&](const std::string& address) {
        for (std::uint16_t port = 1; port <= 50; ++port) {
            scene.add_puppet({address, port}).udp->send(host_endpoint, "\xFD");
        }
    };
    const auto joins_from = [&](const std::string& address) {
        auto& player = scene.add_player(address, {.nubra_master_ip = "127.0.0.2"});
        player.engine.zelt_clientStart(host_endpoint.address, hosted_port);
        return scene.run_until([&] { return player.greeted(); }, 10);
    };
    flood_from("192.0.2.66");
    EXPECT_TRUE(joins_from("192.0.2.1"));

    for (int i = 100; i < 110; ++i) flood_from("192.0.2." + std::to_string(i));
    const auto sent_before = scene.internet.sent_by(host_endpoint.address).datagrams;
    scene.run(10);
    EXPECT_LT(scene.internet.sent_by(host_endpoint.address).datagrams - sent_before, 400);

    scene.run(seconds(8));
    EXPECT_TRUE(joins_from("192.0.2.2"));
    EXPECT_THAT(host.engine.zelt_getPlayers(), SizeIs(3));
}

TEST(PunchLog, WritesAndShowsWhatTheDebugLevelAsksFor) {
    const std::string detail = "-- NUBRA : MAIN - Started.";
    const std::string notice = "-- NUBRA : SERVER - Reconnecting to master Server - TCP Connection failed.";
    for (const auto level : {net::LogLevel::DEBUG, net::LogLevel::INFO, net::LogLevel::WARNING}) {
        SCOPED_TRACE(int(level));
        Scene scene;
        auto& host = scene.add_host(host_endpoint.address, {.debuglevel = level, .nubra_master_ip = "127.0.0.2"});
        scene.run(2);

        EXPECT_EQ(host.logged(detail), level == net::LogLevel::DEBUG);
        EXPECT_EQ(host.logged(notice), level != net::LogLevel::WARNING);
        EXPECT_EQ(std::ranges::count(host.stage.device.dialogs().messages, notice), level == net::LogLevel::DEBUG);
    }
}

}  // namespace
}  // namespace kestrelan::online
