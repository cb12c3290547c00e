// A peer that floods the host with what it refuses, while an honest client plays on.
#include "party.hpp"

namespace kestrelan::net {
namespace {

// What made one host write 671,670 lines in 36 s.
constexpr int slowing_rate = 18'657;  // Datagrams a second.

struct Attack {
    const char* name;
    bool admitted;  // Whether the attacker first joins as a player.
    std::function<std::string(int n, const RawPeer& attacker, const Token& referee)> datagram;
};

const Attack attacks[] = {
    {"malformed", false, [](int, auto&, auto&) { return "\x74"s; }},
    {"incompatible", false, [](int, auto&, auto&) { return "\x74\x00\x00"s + texts({"kestrelan_100"}); }},
    {"another's object", true,
     [](int, const RawPeer& attacker, const Token& referee) {
         return group_header(referee.zelt_mp_id(), attacker.hash, "numbers", "\x01\0\0\0\0\0\0\x04\0"s) +
                "\x01score\0\x07\0"s;
     }},
    {"missing packets", true, [](int n, auto&, auto&) { return "\x7c\x01"s + char(n) + "\0\0\x70"s; }},
};

struct Flood : testing::TestWithParam<int> {};

TEST_P(Flood, KeepsTheHonestClientPlayingAndTheLogShort) {
    const int rate = GetParam();
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        Party party;
        Node& host = party.host();
        Node& client = party.join();
        Token& referee = host.make();
        RawPeer attacker = attack.admitted ? party.join_raw() : RawPeer(party.internet, {"10.0.0.99", 4000});
        party.run(30);
        ASSERT_TRUE(client.copy_of(referee));

        const auto& log = host.device.system().log_lines;
        const std::size_t lines_before = log.size();
        constexpr int flood_seconds = 3;
        int sent = 0;
        for (int frame = 0; frame < flood_seconds * steps_per_second; ++frame) {
            for (; sent < rate * (frame + 1) / steps_per_second; ++sent)
                attacker.send(attack.datagram(sent, attacker, referee));
            attacker.send("\x64");
            if (frame % 10 == 0) ++referee.score;
            party.run();
            attacker.received();
        }
        party.run(10);

        EXPECT_TRUE(client.engine.zelt_clientIsConnected());
        EXPECT_EQ(client.copy_of(referee)->score, referee.score);
        EXPECT_LE(log.size() - lines_before, std::size_t(3 * flood_seconds + 3));
    }
}

// The messages that waited for a lost one are handed on over the following steps, outside any datagram's handling.
TEST(FloodOfSignedMessages, ThatWaitedForALostOneKeepsTheLogShort) {
    Party party;
    Node& host = party.host();
    RawPeer attacker = party.join_raw();
    const std::uint32_t lost = attacker.next_number;
    for (std::uint32_t number = lost + 1; number < lost + 1000; ++number) {
        attacker.send(RawPeer::envelope(number, "\x6c\x01"));  // A room change cut short.
    }
    party.run();
    const auto& log = host.device.system().log_lines;
    const std::size_t lines_before = log.size();
    attacker.send(RawPeer::envelope(lost, "\x6c\x0a\x00"s));
    party.run(steps_per_second * 3);
    EXPECT_LE(log.size() - lines_before, 3u * 3 + 3);
    EXPECT_TRUE(host.logged("more like it"));
}

INSTANTIATE_TEST_SUITE_P(AtTheRateThatSlowedAHostAndTenTimesIt, Flood,
                         testing::Values(slowing_rate, 10 * slowing_rate));

}  // namespace
}  // namespace kestrelan::net
