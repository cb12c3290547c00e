#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "runtime/ini.hpp"
#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::string_literals;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using testing::SizeIs;

const std::string host_address = "203.0.113.1";
const std::string fallback = "Master Server Connection failed. Fallback to direct connect.";

std::string host_seen_at(const std::string& port) {
    return "\xFF" + host_address + '\0' + port + '\0';
}

/// A joiner who talks to a puppet of the master, and whose punches nobody answers.
struct Joining : testing::Test {
    Joining() {
        scene.internet.intercept = [this](const sim::Datagram& datagram) {
            if (datagram.data == "\xFD") punched.push_back(datagram.to.port);
            if (datagram.data == "connect\n\0"s) game_socket = datagram.from;
            return false;
        };
    }

    void start() {
        punched.clear();
        ASSERT_TRUE(joiner.engine.zelt_clientStart(host_address, hosted_port));
        scene.run();
    }

    void master_says(std::string_view bytes) { master.streams.back().connection->send(bytes); }

    /// The ports punched within so many steps, each with how often.
    std::map<int, int> punches_in(int steps) {
        punched.clear();
        scene.run(steps);
        std::map<int, int> counts;
        for (const int port : punched) ++counts[port];
        return counts;
    }

    Scene scene;
    Puppet& master = scene.add_puppet(master_endpoint);
    Player& joiner = scene.add_player("192.0.2.9");
    std::vector<int> punched;
    Endpoint game_socket;
};

TEST_F(Joining, WalksThroughTheStagesAndGivesUpAfterFiveSeconds) {
    joiner.stage.device.files().contents["nubra_predict.ini"] = "[predict-203.0.113.1]\nvalue1=41000\n";
    start();
    EXPECT_THAT(master.datagrams, ElementsAre("connect\n\0"s));
    EXPECT_EQ(master.streams.at(0).heard, "connect\n203.0.113.1\n\0"s);
    EXPECT_THAT(punched, IsEmpty());

    master_says(host_seen_at("40000"));
    EXPECT_THAT(punches_in(75), ElementsAre(Pair(40000, 75)));
    EXPECT_THAT(punches_in(45), ElementsAre(Pair(40001, 45)));
    EXPECT_THAT(punches_in(15), ElementsAre(Pair(hosted_port, 15)));
    EXPECT_THAT(punches_in(15), ElementsAre(Pair(6510, 15)));
    EXPECT_THAT(punches_in(150),
                testing::AllOf(SizeIs(480), Each(Pair(testing::AllOf(testing::Ge(40000), testing::Lt(41000)), 1))));
    EXPECT_TRUE(joiner.logged("CLIENT 0 - No response. Try connect using predict server port: 48.00% tested"));

    EXPECT_FALSE(joiner.engine.zelt_clientConnectionFailed());
    scene.run();
    EXPECT_TRUE(joiner.engine.zelt_clientConnectionFailed());
    EXPECT_TRUE(master.streams[0].closed);
}

TEST_F(Joining, TriesOnePortAfterAnotherWhenTheSequenceStageIsLongEnough) {
    joiner.nubra.nubra_config({.master_ip = master_endpoint.address,
                               .master_port = master_endpoint.port,
                               .timeout = 200,
                               .stage_timeout = 9});
    start();
    master_says(host_seen_at("65533"));
    scene.run(50);
    EXPECT_THAT(punches_in(30), ElementsAre(Pair(65534, 10), Pair(65535, 10)));
}

TEST_F(Joining, ASecondAttemptStartsFromTheFirstStage) {
    start();
    master_says(host_seen_at("40000"));
    scene.run(seconds(4));
    joiner.engine.zelt_clientStop();

    start();
    master_says("\xFE");
    EXPECT_THAT(punches_in(75), ElementsAre(Pair(hosted_port, 75)));
    EXPECT_FALSE(joiner.logged(fallback));
}

TEST_F(Joining, GoesAheadAfterTwoSecondsWithoutAValidAnswerYetHeedsALateOne) {
    start();
    master_says(host_seen_at("0") + host_seen_at("x") + "\xFF" + "localhost\0"s + "40000\0"s);
    EXPECT_THAT(punches_in(seconds(2) - 1), IsEmpty());
    EXPECT_THAT(punches_in(5), ElementsAre(Pair(hosted_port, 5)));
    EXPECT_TRUE(joiner.logged(fallback));

    scene.add_puppet({"192.0.2.66", 6510}).udp->send(game_socket, host_seen_at("666"));
    EXPECT_THAT(punches_in(5), ElementsAre(Pair(hosted_port, 5)));
    master.udp->send(game_socket, host_seen_at("40000"));
    EXPECT_THAT(punches_in(5), ElementsAre(Pair(40000, 5)));
}

TEST_F(Joining, AFloodOfAnswersDoesNotFillThePredictionFile) {
    start();
    std::string flood;
    for (int n = 1; n <= 200; ++n) flood += connect_info({"203.0.113." + std::to_string(n), 40000});
    master.udp->send(game_socket, flood);
    scene.run();
    EXPECT_EQ(std::ranges::count(joiner.stage.device.files().contents["nubra_predict.ini"], '['), 8);
}

TEST_F(Joining, GoesAheadAtOnceWhenTheMasterRefuses) {
    master.listener.reset();
    start();
    EXPECT_THAT(punched, ElementsAre(hosted_port));
    EXPECT_TRUE(joiner.logged(fallback));
}

TEST_F(Joining, BelievesOnlyTheServerAndTalksToThePortThatAnswered) {
    auto& server = scene.add_puppet({host_address, 41234});
    auto& stranger = scene.add_puppet({"192.0.2.66", 41234});
    start();
    stranger.udp->send(game_socket, "\xFC");
    scene.run();
    joiner.nubra.nubra_clientReadData(0);
    EXPECT_TRUE(joiner.logged("ClientReadData failed: Client was not connected!"));

    server.udp->send(game_socket, "\xFC");
    scene.run();
    EXPECT_EQ(joiner.nubra.nubra_clientGetServerIP(0), host_address);
    EXPECT_EQ(joiner.nubra.nubra_clientGetServerPort(0), 41234);
    EXPECT_TRUE(master.streams.at(0).closed);

    joiner.nubra.nubra_clientReadData(0);
    server.udp->send(game_socket, "\xFAone\0two\0\0\0\0\0\0last\0"s);
    server.udp->send(game_socket, "\xFAshort\0"s);
    stranger.udp->send(game_socket, "\xFAlie\0\0\0\0\0\0\0\0"s);
    scene.run();
    EXPECT_THAT(server.datagrams, testing::Contains("\xFB"));
    EXPECT_EQ(joiner.nubra.received_data(0), (ServerData{"one", "two", "", "", "", "", "", "last"}));
}

TEST(JoiningWithoutSockets, IsRefusedWithAMessage) {
    sim::Internet internet;
    const auto network = internet.join("192.0.2.9");
    const auto socket = network->open_udp({});
    Player joiner(nullptr, online_config());

    EXPECT_EQ(joiner.nubra.nubra_createClient(*socket, {host_address, 0}, false), std::nullopt);
    EXPECT_THAT(joiner.stage.device.dialogs().messages, ElementsAre("-- NUBRA : CLIENT 0 - Could not start Client!"));
    EXPECT_FALSE(joiner.nubra.nubra_clientPunch(0));
    EXPECT_FALSE(joiner.nubra.nubra_clientIsConnected(0));
}

TEST(PortPrediction, TheNearerValueFollowsTheReportedPort) {
    const struct {
        const char* stored;
        int reported, value1, value2;
    } cases[] = {
        {"", 5000, 5000, 0},
        {"value1=5000", 6000, 5000, 6000},
        {"value1=5000\nvalue2=6000", 5900, 5000, 5900},
        {"value1=5000\nvalue2=6000", 5100, 5100, 6000},
        {"value1=5000\nvalue2=6000", 5500, 5500, 6000},
        {"value1=-4\nvalue2=70000", 5000, 5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        sim::Files files;
        files.contents["nubra_predict.ini"] = "[predict-10.0.0.1]\nvalue1=77\n[predict-203.0.113.1]\n"s + c.stored;
        remember_port(files, {host_address, std::uint16_t(c.reported)});

        const runtime::IniFile file(files, "nubra_predict.ini");
        EXPECT_EQ(file.number("predict-203.0.113.1", "value1", -1), c.value1);
        EXPECT_EQ(file.number("predict-203.0.113.1", "value2", -1), c.value2);
        EXPECT_EQ(file.number("predict-10.0.0.1", "value1", -1), 77);
    }
}

TEST(PortPrediction, CandidatesAreTheShuffledRangeWithoutItsTop) {
    runtime::Random random(1);
    const auto range_of = [&](PredictedPorts predicted) {
        const auto ports = candidate_ports(predicted, random);
        const std::set<int> distinct(ports.begin(), ports.end());
        EXPECT_FALSE(std::ranges::is_sorted(ports));
        EXPECT_THAT(ports, SizeIs(*distinct.rbegin() - *distinct.begin() + 1));
        EXPECT_THAT(ports, SizeIs(distinct.size()));
        return std::pair(*distinct.begin(), *distinct.rbegin());
    };
    EXPECT_THAT(range_of({0, 0}), Pair(1024, 65534));
    EXPECT_THAT(range_of({5000, 0}), Pair(1024, 4999));
    EXPECT_THAT(range_of({6000, 5000}), Pair(5000, 5999));
    EXPECT_THAT(range_of({80, 2000}), Pair(1024, 1999));
    EXPECT_THAT(range_of({30000, 30000}), Pair(testing::Ge(20000), 29999));
    EXPECT_THAT(candidate_ports({80, 443}, random), IsEmpty());
}

}  // namespace
}  // namespace kestrelan::online
