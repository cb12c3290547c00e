// The pool, chat and LAN discovery.
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Pool, ReachesEveryDeviceAndThoseWhoJoinLater) {
    Party party;
    Node& host = party.host();
    Node& setter = party.join();
    Node& other = party.join();
    host.engine.zelt_globalSet("music_mode", 2., Datatype::u8);
    setter.engine.zelt_globalSetFast("motto", "hover", Datatype::string);
    party.run(2);

    for (const Node* node : {&host, &setter, &other, &party.join()}) {
        EXPECT_THAT(node->engine.zelt_globalGet("music_mode"), testing::Pointee(Value(2.)));
        EXPECT_THAT(node->engine.zelt_globalGet("motto"), testing::Pointee(Value("hover")));
    }
}

TEST(Pool, AndChatDoNothingBeforeTheFirstStart) {
    Party party;
    Node& node = party.add();
    node.engine.zelt_globalSet("music_mode", 2., Datatype::u8);
    node.engine.zelt_chatSend("c", "anyone?");
    EXPECT_FALSE(node.engine.zelt_globalGet("music_mode"));
    EXPECT_THAT(node.read_chat("c"), IsEmpty());
}

TEST(Chat, ReachesExactlyItsAddresseesOnce) {
    Party party;
    Node* const nodes[] = {&party.host(), &party.join(), &party.join()};
    Node* const everyone = nullptr;
    for (Node* sender : nodes) {
        for (Node* addressee : {everyone, nodes[0], nodes[1], nodes[2]}) {
            sender->engine.zelt_chatSend("c", "hi", addressee ? addressee->engine.playerhash() : "");
            party.run(10);
            for (Node* node : nodes) EXPECT_EQ(node->read_chat("c").size(), !addressee || addressee == node);
        }
    }
    nodes[1]->engine.zelt_chatSend("c", "hi", "NOBODY00-9");
    party.run();
    EXPECT_TRUE(nodes[0]->logged("Tried sending a message to invalid player NOBODY00-9."));
}

struct LanSearch : testing::Test {
    void hear(const std::string& address, std::string_view game, std::string_view name) {
        const std::string beacon = '\x72' + texts({game, name, "", "1234", "", "", "", ""});
        engine.zelt_networking_searchForBroadcasts({.from = {address, 1234}, .data = beacon});
    }
    std::vector<std::string> found() const {
        std::vector<std::string> games;
        for (const ServerEntry& game : engine.zelt_getLANServers()) {
            games.push_back(game.data(2) + '@' + peer_key({game.ip, game.port}));
        }
        return games;
    }

    Party party;
    Node& node = party.add();
    Engine& engine = node.engine;
};

TEST_F(LanSearch, KeepsTheNewestBeaconOfEachAddressOfItsGame) {
    engine.zelt_startLANsearch(6510, "kestrelan_100");
    hear("10.0.0.7", "kestrelan_100", "old");
    hear("10.0.0.8", "kestrelan_100", "other");
    hear("10.0.0.9", "chess", "foreign");
    hear("10.0.0.7", "kestrelan_100", "new");
    engine.zelt_stopLANsearch();
    hear("10.0.0.6", "kestrelan_100", "late");
    EXPECT_THAT(found(), ElementsAre("new@10.0.0.7:6510", "other@10.0.0.8:6510"));
}

TEST_F(LanSearch, StartsAnewOnTheSamePortAndHearsARealHost) {
    engine.zelt_startLANsearch(6510);
    for (int i = 0; i < 1000; ++i) hear("10.1.0." + std::to_string(i), "any", "flood");
    EXPECT_EQ(found().size(), 256u);

    engine.zelt_startLANsearch(6510);
    party.host().run();
    for (const auto& event : node.device.network().poll()) engine.zelt_networking_searchForBroadcasts(event);
    EXPECT_THAT(found(), ElementsAre("@10.0.0.2:6510"));
}

/// A real host on the LAN beacons every 15 s; a forger sends each beacon twice from each of its addresses, which once
/// pushed the real host out of a full list with 256 forged addresses and one more.
struct ForgedBeacons : LanSearch, testing::WithParamInterface<int> {
    /// Lets the real host beacon for so long, and the lobby hear it.
    void real_host_beacons_for(std::chrono::seconds time, int more_frames = 0) {
        for (int frame = 0; frame < int(time.count()) * steps_per_second + more_frames; ++frame) {
            host.run();
            node.device.system().skipped_time += std::chrono::milliseconds(1000 / steps_per_second);
            for (const auto& event : node.device.network().poll()) engine.zelt_networking_searchForBroadcasts(event);
        }
    }
    void forge(int first, int count) {
        for (int i = first; i < first + count; ++i) {
            const std::string address = "10.1." + std::to_string(i / 250) + '.' + std::to_string(i % 250);
            hear(address, "kestrelan_100", "forged");
            hear(address, "kestrelan_100", "forged");
        }
    }
    bool real_host_listed() const { return std::ranges::count(found(), "@10.0.0.2:6510") == 1; }

    Node& host = party.host();
};

TEST_P(ForgedBeacons, KeepNoSteadyHostOutAndNoNewOneForLong) {
    engine.zelt_startLANsearch(6510);
    real_host_beacons_for(std::chrono::seconds(16));
    const int forged = 256 * GetParam();
    forge(0, forged);
    forge(forged, 1);
    EXPECT_TRUE(real_host_listed()) << "it has beaconed steadily";
    EXPECT_EQ(found().size(), 256U);

    // A host heard first after a burst gets in; a burst after that beacon can push it out only until the next one, and
    // once it has beaconed steadily not at all.
    engine.zelt_startLANsearch(6510);
    forge(0, forged);
    real_host_beacons_for(std::chrono::seconds(15));
    EXPECT_TRUE(real_host_listed());
    forge(forged, forged);
    real_host_beacons_for(std::chrono::seconds(15));
    EXPECT_TRUE(real_host_listed()) << "back at its next beacon";
    real_host_beacons_for(std::chrono::seconds(15));
    forge(0, forged + 1);
    EXPECT_TRUE(real_host_listed());
}

/// Forged addresses beacon twice and go quiet, once locking the list for good: the real host was turned away as a
/// stranger at every beacon. Twice 11 s apart, as that burst did, and 15 s apart, keeping a host's timetable.
TEST_P(ForgedBeacons, ThatWentQuietLeaveARealHostListedWithin30SecondsAndAreForgotten) {
    using namespace std::chrono_literals;
    const int forged = 256 * GetParam();
    for (const auto apart : {11s, 15s}) {
        SCOPED_TRACE(apart.count());
        engine.zelt_startLANsearch(6510);
        for (int i = 0; i < forged; ++i)
            hear("10.1." + std::to_string(i / 250) + '.' + std::to_string(i % 250), "kestrelan_100", "forged");
        node.device.system().skipped_time += apart;  // The real host is not beaconing yet.
        forge(0, forged);
        int frames = 0;
        for (; !real_host_listed() && frames <= 31 * steps_per_second; ++frames) {
            real_host_beacons_for(std::chrono::seconds(0), 1);
        }
        EXPECT_LE(frames, 30 * steps_per_second + 2);
        real_host_beacons_for(50s);  // Three beacon intervals and more, at whole milliseconds a frame.
        EXPECT_THAT(found(), ElementsAre("@10.0.0.2:6510"));
    }
}

/// Forged addresses that beacon every second for longer than a beacon interval, and then go quiet: beacons so close
/// together keep no host's timetable, however long they go on, so the real host is listed at its first beacon.
TEST_P(ForgedBeacons, ThatCameEverySecondForLongLeaveARealHostListedAtItsFirstBeacon) {
    using namespace std::chrono_literals;
    const int forged = 256 * GetParam();
    engine.zelt_startLANsearch(6510);
    for (int second = 0; second < 20; ++second) {
        for (int i = 0; i < forged; ++i)
            hear("10.1." + std::to_string(i / 250) + '.' + std::to_string(i % 250), "kestrelan_100", "forged");
        node.device.system().skipped_time += 1s;
    }
    int frames = 0;
    for (; !real_host_listed() && frames <= 16 * steps_per_second; ++frames) real_host_beacons_for(0s, 1);
    EXPECT_LE(frames, steps_per_second) << "frames before the real host was listed";
    real_host_beacons_for(20s);
    EXPECT_TRUE(real_host_listed());
}

INSTANTIATE_TEST_SUITE_P(AtTheSizeThatPushedAHostOutAndTenTimesIt, ForgedBeacons, testing::Values(1, 10));

}  // namespace
}  // namespace kestrelan::net
