// Miss reports, which tell a receiver that a number it waits for is gone for good.
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::ElementsAre;

std::string miss(char number) {
    return "\x7c\x02"s + number + "\0\0\0"s;
}

/// A host, and a peer whose next number is 1.
struct MissReports : testing::Test {
    void say(std::uint32_t number) {
        peer.send(RawPeer::envelope(number, '\x73' + texts({"c", "", peer.hash + '\x1f' + std::to_string(number)})));
    }

    Party party;
    Node& host = party.host();
    RawPeer peer = party.join_raw();
};

TEST_F(MissReports, ForANumberThatIsQueuedLoseNothing) {
    for (std::uint32_t number = 9; number >= 1; --number) say(number);
    party.run();
    ASSERT_THAT(host.read_chat("c"), ElementsAre("1", "2", "3", "4", "5", "6"));

    peer.send(miss(7));  // Late: the host has 7 to 9 queued.
    party.run();
    EXPECT_THAT(host.read_chat("c"), ElementsAre("7", "8", "9"));
}

}  // namespace
}  // namespace kestrelan::net
