/*
 * Covers a session from start to end: identifiers and log, failed starts, admission, kicks and
 * leaving. Engines play against each other where the outcome matters, and against a RawPeer where
 * exact bytes or a silent partner are needed. Most checks follow a fixed number of steps, so
 * changing a step count can change what a test proves.
 */
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Identifiers, FieldsAndPlayerNumbers) {
    EXPECT_EQ(zelt_string_explode("a:b:c", ':', 1), "b");
    // An index past the end gives the last field, and a text without the separator is a single
    // field.
    EXPECT_EQ(zelt_string_explode("a:b:c", ':', 5), "c");
    EXPECT_EQ(zelt_string_explode("abc", ':', 0), "abc");
    EXPECT_EQ(zelt_getPlayerNumber("0:;<AByy-12"), 12);
    // Without a dash there is no number to read, and the result is 0.
    EXPECT_EQ(zelt_getPlayerNumber("12345678"), 0);
}

TEST(Log, WritesFromItsThresholdOn) {
    // The Party is a temporary, so the lines have to be returned by value; a reference would
    // outlive the device that it points into.
    const auto lines_at = [](LogLevel level) { return Party().host({.debuglevel = level}).device.system().log_lines; };
    EXPECT_THAT(lines_at(LogLevel::INFO),
                ElementsAre("MULTIPLAYER ENGINE [0|9:5:7] zelt_init - INFO - SETTING UP Skelda CORE",
                            "MULTIPLAYER ENGINE [0|9:5:7] zelt_serverStart - INFO - SERVER STARTED"));
    EXPECT_THAT(lines_at(LogLevel::DEBUG), testing::Contains(testing::EndsWith("DEBUG - STARTING SERVER")));
    EXPECT_THAT(lines_at(LogLevel::TRAFFIC), IsEmpty());
    EXPECT_THAT(lines_at(LogLevel::NONE), IsEmpty());
}

TEST(Starting, AnOutdatedConfigurationIsRefused) {
    Party party;
    Node& node = party.add({.config_version = 0});
    // The node itself is still built; just the zelt object is gone after the refusal.
    EXPECT_FALSE(node.world.exists(Kind::zelt));
    EXPECT_THAT(node.device.dialogs().messages, ElementsAre(testing::StartsWith("You need to update your Skelda")));
}

TEST(Starting, AServerFailsWithoutItsPort) {
    Party party;
    // Takes the address and port that the party's first node would listen on.
    const RawPeer squatter(party.internet, host_endpoint);
    Node& node = party.add();
    EXPECT_FALSE(node.engine.zelt_serverStart(6510, 1));
    // Cut to 16 bits, 72536 would become 7000, which is free, as the last start shows. The failure
    // proves that the port is checked and not wrapped.
    EXPECT_FALSE(node.engine.zelt_serverStart(65536 + 7000, 1));
    EXPECT_TRUE(node.logged("Could not start Server!"));
    EXPECT_TRUE(node.engine.zelt_clientConnectionFailed());
    EXPECT_TRUE(node.engine.zelt_serverStart(7000, 1));
}

TEST(Starting, AClientGivesUpOnASilentHostAndCanStartAgain) {
    Party party;
    RawPeer silent(party.internet, {"10.0.0.99", 6510});
    RawPeer stranger(party.internet, {"10.0.0.98", 6510});
    Node& client = party.add();
    client.engine.zelt_clientStart("10.0.0.99", 6510);
    party.run();
    // Drains the first datagrams, so that the count below starts afresh, and learns the client's
    // endpoint, which the stranger needs to reach it.
    silent.received();
    stranger.partner = silent.partner;
    stranger.send("\x66");

    party.run(400);
    // 400 steps bring exactly 300 more datagrams, so the client stopped by itself, and the
    // stranger's answer from another address didn't count as the host's.
    EXPECT_EQ(silent.received(), std::vector(300, "\x65"s));
    EXPECT_TRUE(client.engine.zelt_clientConnectionFailed());
    client.engine.zelt_clientStart("10.0.0.99", 6510);
    EXPECT_FALSE(client.engine.zelt_clientConnectionFailed());
}

TEST(Admission, NeedsTheGameNameAndAVersionOfTheSameHundred) {
    // The first two bytes are the version, low byte first: 0x0514 is 1300 and 0x0577 is 1399, the
    // ends of the accepted hundred, while 1299 and 1400 lie just outside. The last greeting has a
    // fitting version, 1301, but another game name.
    const std::pair<std::string, bool> greetings[] = {{"\x14\x05kestrelan_100", true},
                                                      {"\x77\x05kestrelan_100", true},
                                                      {"\x13\x05kestrelan_100", false},
                                                      {"\x78\x05kestrelan_100", false},
                                                      {"\x15\x05kestrelan_101", false}};
    for (const auto& [greeting, admitted] : greetings) {
        Party party;
        Node& host = party.host();
        RawPeer peer(party.internet, {"10.0.0.99", 4000});
        // Sent twice to show that a repeated greeting doesn't admit the same peer as a second
        // player.
        for (int i = 0; i < 2; ++i) peer.send('\x74' + greeting + '\0');
        party.run();
        EXPECT_EQ(host.engine.zelt_getPlayers().size(), admitted ? 2u : 1u);
        EXPECT_EQ(peer.received().at(0) == "\x6f", !admitted);
    }
}

TEST(Admission, GivesTheSmallestFreeNumberAndAsksTheHandlers) {
    Party party;
    Node& host = party.host();
    std::vector<std::string> left;
    host.engine.zelt_serverEventHandlerDisconnecting(
        [&](const Endpoint&, const std::string& hash) { left.push_back(hash); });
    Node& second = party.join();
    EXPECT_EQ(party.join().number(), 3);
    second.engine.zelt_clientDisconnect();
    // Number 2 is free again after the disconnect and is given out before 4.
    EXPECT_EQ(party.join().number(), 2);
    EXPECT_THAT(left, ElementsAre(second.engine.playerhash()));

    host.engine.zelt_serverEventHandlerConnecting([](const Endpoint& peer) { return peer.address != "10.0.0.2"; });
    second.engine.zelt_clientStart(host_endpoint.address, host_endpoint.port);
    party.run(5);
    EXPECT_TRUE(second.engine.zelt_clientConnectionFailed());
    EXPECT_EQ(host.engine.zelt_getPlayers().size(), 3u);
}

TEST(Kicks, AreForcedOneAStepOnThoseWhoStay) {
    Party party;
    Node& host = party.host();
    RawPeer peers[] = {party.join_raw(4000), party.join_raw(4001)};
    // The second peer is kicked twice but must be told once.
    for (const RawPeer* peer : {&peers[0], &peers[1], &peers[1]}) host.engine.zelt_serverDisconnect(peer->hash);
    EXPECT_THAT(peers[1].received_signed(), ElementsAre("\x6f"));

    party.run(200);
    for (RawPeer& peer : peers) peer.send("\x64");
    party.run(100);
    // The size is checked before each step: both peers are still in at first, then one goes per
    // step until only the host remains.
    for (const std::size_t players : {3, 2, 1}) {
        EXPECT_EQ(host.engine.zelt_getPlayers().size(), players);
        party.run();
    }
}

TEST(Leaving, TheEndOfTheGameTellsThePeers) {
    Party party;
    Node& host = party.host();
    Node& quitter = party.join();
    Node& stayer = party.join();
    quitter.world.end_game();
    party.run(2);
    EXPECT_EQ(host.engine.zelt_getPlayers().size(), 2u);
    // When the host's game ends, the client that stayed sees it as a failed connection.
    host.world.end_game();
    party.run(2);
    EXPECT_TRUE(stayer.engine.zelt_clientConnectionFailed());
}

}  // namespace
}  // namespace kestrelan::net
