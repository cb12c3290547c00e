/*
 * Sends a host hand-built datagrams and checks how numbered packets are put in order, asked for
 * again, repeated and given up. A chat from say() carries its own number as text, so what
 * read_chat returns shows the order of delivery. received() and read_chat() empty what they
 * return, so a call without a check clears the slate.
 */
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

std::string request(char number) {
    // The number is 32 bits, low byte first; the s suffixes keep its zero bytes, at which a plain
    // literal would end.
    return "\x7c\x01"s + number + "\0\0\0"s;
}

/// A host, and a peer whose next number is 1 and which has had the numbers 0 and 1.
struct SignedPackets : testing::Test {
    void say(std::uint32_t number) {
        peer.send(RawPeer::envelope(number, '\x73' + texts({"c", "", peer.hash + '\x1f' + std::to_string(number)})));
    }

    Party party;
    Node& host = party.host();
    RawPeer peer = party.join_raw();
};

TEST_F(SignedPackets, EarlyOnesWaitWhileEveryGapIsAskedForAgain) {
    for (const std::uint32_t number : {1, 3, 3, 1, 5}) say(number);
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("1"));
    EXPECT_THAT(peer.received(), Contains(request(2)));

    party.run(6);
    EXPECT_THAT(peer.received(), testing::IsSupersetOf({request(2), request(4)}));

    say(4);
    say(2);
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("2", "3", "4", "5"));
}

TEST_F(SignedPackets, AStepHandsOnFiveQueuedOnes) {
    // Sent backwards, 9 to 2 wait until 1 comes last. That step hands on 1 and five waiting ones,
    // 2 to 6; the next step hands on the other three.
    for (std::uint32_t number = 9; number >= 1; --number) say(number);
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("1", "2", "3", "4", "5", "6"));
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("7", "8", "9"));
}

TEST_F(SignedPackets, TheNewestIsRepeatedQuicklyAndThenSlowly) {
    host.engine.zelt_globalSet("a", 1., Datatype::u8);
    peer.received();
    std::vector<int> steps;
    for (int step = 1; step <= 120; ++step) {
        party.run();
        if (std::ranges::count(peer.received(), "\x7d\x02\0\0\0\x6e\x01"s + "a\0\x01\x01"s)) steps.push_back(step);
    }
    EXPECT_THAT(steps, ElementsAre(6, 12, 18, 24, 30, 60, 90, 120));
}

TEST_F(SignedPackets, OnlyTheLastFiveHundredCanBeSentAgain) {
    // With 0 and 1 already sent, these take 2 to 500, so the last five hundred are 1 to 500.
    // Number 0 has dropped out and 501 was never sent: both draw a miss report, while 1 is sent
    // again.
    for (int i = 0; i < 499; ++i) host.engine.zelt_chatSend("c", "");
    peer.received();
    peer.send(request(0));
    peer.send(request(1));
    peer.send("\x7c\x01\xf5\x01\0\0"s);
    party.run();
    EXPECT_THAT(peer.received(), ElementsAre("\x7c\x02\0\0\0\0"s, "\x7d\x01\0\0\0\x6e\0"s, "\x7c\x02\xf5\x01\0\0"s));
}

TEST_F(SignedPackets, OnlyTheAwaitedNumberIsGivenUp) {
    say(2);
    // 2 is here already and waits only for 1, so this report changes nothing; the one for 1 lets 2
    // through.
    peer.send("\x7c\x02\x02\0\0\0"s);
    party.run();
    EXPECT_THAT(host.read_chat("c"), IsEmpty());
    peer.send("\x7c\x02\x01\0\0\0"s);
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("2"));
}

TEST_F(SignedPackets, AMissReportForANumberThatIsQueuedLosesNothing) {
    for (std::uint32_t number = 9; number >= 1; --number) say(number);
    party.run();
    ASSERT_THAT(host.read_chat("c"), ElementsAre("1", "2", "3", "4", "5", "6"));

    peer.send("\x7c\x02\x07\0\0\0"s);  // Late: the host has 7 to 9 queued.
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("7", "8", "9"));
}

TEST_F(SignedPackets, AMessageTooLongForADatagramHoldsUpNoOther) {
    host.engine.zelt_chatSend("c", std::string(70000, 'x'), peer.hash);
    host.engine.zelt_chatSend("c", "short", peer.hash);
    EXPECT_THAT(peer.received_signed(), ElementsAre(testing::HasSubstr("short")));
}

TEST_F(SignedPackets, AnEndpointThatJoinsAgainCountsFromZero) {
    say(1);
    peer.send("\x71");
    party.run();
    peer = RawPeer(party.internet, {"10.0.0.99", 4001});  // Frees the port.
    peer = party.join_raw();
    // Takes away the 1 of the first session, so that the last check sees only the second.
    host.read_chat("c");
    say(1);
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("1"));
}

TEST(StalePackets, OneLeftOverFromAnEarlierSessionIsNotTakenForANewOne) {
    Party party;
    RawPeer host(party.internet, {"10.0.0.99", 6510});
    Node& client = party.add();
    client.engine.zelt_clientStart("10.0.0.99", 6510);
    party.run();
    host.received();

    host.send("\x66");
    host.send(RawPeer::envelope(1, "\x6f"));  // The kick that ended the last session.
    host.send_signed('\x67' + texts({"CLIENT00-2"}));
    party.run(10);
    EXPECT_TRUE(client.engine.zelt_clientIsConnected());
}

}  // namespace
}  // namespace kestrelan::net
