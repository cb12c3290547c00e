// A joiner among datagrams from devices other than its host.
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Split after \x01, since the letter a would be read as one more hex digit of the escape.
const std::string pool = "\x6e\x01"s + "a\0\x01\x01"s;
const std::string chat = '\x73' + texts({"c", "", "HOST0000-1\x1fhi"});
const std::string kick = "\x6f";

struct Strangers : testing::Test {
    void say(RawPeer& sender, const std::string& message) {
        sender.send(message);
        party.run(2);
    }

    Party party;
    RawPeer host{party.internet, {"10.0.0.99", 6510}};
    Node& client = party.join_raw_host(host);
    // Has the host's port, so only the address tells the two apart.
    RawPeer stranger{party.internet, {"10.0.0.66", 6510}};
};

TEST_F(Strangers, AreNotHeardByAJoinerThatTakesTheSameWordsFromItsHost) {
    stranger.partner = host.partner;
    say(stranger, pool);
    say(stranger, chat);
    EXPECT_FALSE(client.engine.zelt_globalGet("a"));
    EXPECT_THAT(client.read_chat("c"), IsEmpty());
    say(stranger, kick);
    EXPECT_TRUE(client.engine.zelt_clientIsConnected());

    // The same bytes from the host take effect, so the stranger's were refused for their sender
    // and not for their form. The kick goes last because it ends the connection.
    say(host, pool);
    say(host, chat);
    EXPECT_TRUE(client.engine.zelt_globalGet("a"));
    EXPECT_THAT(client.read_chat("c"), ElementsAre("hi"));
    say(host, kick);
    EXPECT_TRUE(client.engine.zelt_clientConnectionFailed());
}

}  // namespace
}  // namespace kestrelan::net
