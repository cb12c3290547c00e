// A peer that lies, sends rubbish or tries to fill the memory.
#include "net/limits.hpp"
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::IsEmpty;

constexpr char piece = 1;
constexpr char referee = 2;
constexpr char s16 = 4;
constexpr char text = 11;
const std::string score_7 = "\x01score\0\x07\0"s;

std::string packet(std::string_view instance, std::string_view owner, char kind, char datatype,
                   const std::string& body) {
    return group_header(instance, owner, "numbers", kind + "\0\0\0\0\0\0"s + datatype + '\0') + body;
}

struct HostileClient : testing::Test {
    void send(const std::string& message) {
        peer.send_signed(message);
        party.run();
    }
    /// Plain messages, while the connection is kept alive.
    void flood(int count, const std::function<std::string(std::string)>& message_numbered) {
        for (int i = 0; i < count; ++i) {
            peer.send(message_numbered(std::to_string(i)));
            if (i % 50 != 49 && i != count - 1) continue;
            peer.send("\x64");
            party.run();
        }
    }
    /// Lines of one kind that one peer causes are summarised until a second has passed without one.
    void let_the_log_settle() {
        for (int second = 0; second < 3; ++second) {
            peer.send("\x64");
            party.run(steps_per_second);
        }
    }

    Party party;
    Node& host = party.host();
    RawPeer peer = party.join_raw();
};

TEST_F(HostileClient, TouchesNoObjectOfAnotherPlayer) {
    Token& hosts = host.make();
    Token& others = party.join().make();
    party.run(3);
    for (const Token* victim : {&hosts, &others}) {
        send(packet(victim->zelt_mp_id(), peer.hash, piece, s16, score_7));
        send(packet(victim->zelt_mp_id(), victim->zelt_mp_player(), piece, s16, score_7));
        send('\x6a' + texts({victim->zelt_mp_id()}));
        party.run();
        for (const auto& node : party.nodes) {
            ASSERT_TRUE(node->copy_of(*victim));
            EXPECT_EQ(node->copy_of(*victim)->score, 0);
        }
    }
    send('\x73' + texts({"c", "", others.zelt_mp_player() + "\x1fnot me"}));
    EXPECT_THAT(host.read_chat("c"), IsEmpty());
}

TEST_F(HostileClient, CreatesOnlyWhatAClientMayOwn) {
    for (const char kind : {referee, char(Kind::server_handler_old), char(Kind::zelt), '\0', '\xff'}) {
        send(packet("INTRUDER", peer.hash, kind, s16, score_7));
    }
    send(packet("INTRUDER", peer.hash, piece, text, "\x01score\0seven\0"s));
    EXPECT_EQ(host.world.all().count(), 1);
    EXPECT_THAT(host.engine.zelt_getPlayers(), testing::SizeIs(2));
}

TEST_F(HostileClient, HasABadMessageDroppedWhole) {
    RawPeer witness = party.join_raw(4001);
    send(packet("TOKEN000", peer.hash, piece, s16, score_7));
    witness.received_signed();

    const std::string bad[] = {
        packet("TOKEN000", peer.hash, piece, s16, "\x02score\0\x09\0lives\0\x01"s),
        packet("TOKEN000", peer.hash, piece, s16, "\x02score\0\x09\0word\0\x01\0"s),
        packet("TOKEN000", peer.hash, char(Kind::card), s16, "\x01score\0\x09\0"s),
        packet("TOKEN000", peer.hash, piece, 13, "\x01score\0\x09\0"s),
        packet("TOKEN000", peer.hash, piece, 8, "\x01score\0\0\0\xc0\x7f"s),  // Not a number.
        packet("TOKEN000", peer.hash, piece, text, "\x01word\0\xff\0"s),      // Not UTF-8.
        "\x6e\x02good\0\x01\x01odd\0\x0d\x01"s,
        "\x6aTOKEN000",
        "\x6c\x01",
    };
    for (const std::string& message : bad) {
        let_the_log_settle();
        send(message);
        ASSERT_EQ(host.tokens(), 1);
        EXPECT_EQ(host.world.first<Token>()->score, 7);
        EXPECT_THAT(witness.received_signed(), IsEmpty());
    }
    EXPECT_FALSE(host.engine.zelt_globalGet("good"));
    EXPECT_EQ(host.device.system().times_logged("Dropped"), int(std::size(bad)));
}

TEST_F(HostileClient, CannotBringARemovedObjectBackWithALatePlainPacket) {
    send(packet("TOKEN000", peer.hash, piece, s16, score_7));
    send("\x6aTOKEN000\0"s);
    peer.send(packet("TOKEN000", peer.hash, piece, s16, score_7));
    party.run();
    EXPECT_EQ(host.tokens(), 0);
}

TEST_F(HostileClient, MakesOnlySoManyObjectsAndVariables) {
    flood(600, [&](std::string n) { return packet("0", peer.hash, piece, s16, '\x01' + texts({n}) + "\0\0"s); });
    EXPECT_TRUE(host.logged("too many variables"));
    let_the_log_settle();
    flood(3, [&](std::string n) {
        return packet("1", peer.hash, piece, text, '\x01' + texts({n, std::string(40000, 'x')}));
    });
    EXPECT_EQ(host.device.system().times_logged("too much data"), 1);
    flood(2100, [&](std::string n) { return packet(n, peer.hash, piece, s16, score_7); });
    EXPECT_EQ(host.tokens(), int(limits::network_copies));
}

TEST_F(HostileClient, FillsNeitherChatNorPoolNorQueue) {
    flood(5000, [&](std::string) { return '\x73' + texts({"c", "", peer.hash}); });
    EXPECT_EQ(host.read_chat("c").size(), limits::unread_messages);
    flood(100, [&](std::string n) { return '\x73' + texts({n, "", peer.hash}); });
    EXPECT_THAT(host.read_chat("99"), IsEmpty());

    peer.send(RawPeer::envelope(100000, "\x75"));
    flood(3, [](std::string n) { return "\x6e\x01" + texts({"big" + n}) + text + texts({std::string(30000, 'x')}); });
    flood(300, [](std::string n) { return "\x6e\x01" + texts({n}) + "\x01\x01"; });
    EXPECT_TRUE(host.logged("too far ahead"));
    EXPECT_FALSE(host.engine.zelt_globalGet("big1"));
    EXPECT_FALSE(host.engine.zelt_globalGet("299"));
    EXPECT_TRUE(party.join().engine.zelt_globalGet("253")) << "a newcomer still gets the whole pool";
}

TEST(HostileHost, OverwritesNoObjectOfTheClientAndCreatesNoOtherKinds) {
    Party party;
    RawPeer host(party.internet, {"10.0.0.99", 6510});
    Node& client = party.join_raw_host(host);
    Token& own = client.make();
    host.send(packet(own.zelt_mp_id(), "HOST0000-1", piece, s16, score_7));
    host.send(packet(own.zelt_mp_id(), "CLIENT00-2", piece, s16, score_7));
    host.send(packet("IMPOSTOR", "CLIENT00-2", piece, s16, score_7));
    host.send(packet("UNSYNCED", "HOST0000-1", char(Kind::server_handler_old), s16, score_7));
    party.run();
    EXPECT_EQ(own.score, 0);
    EXPECT_EQ(client.world.all().count(), 2);

    host.send(packet("REFEREE0", "HOST0000-1", referee, s16, score_7));
    host.send_signed('\x67' + texts({"HOST0000-1"}));
    party.run();
    EXPECT_FALSE(client.world.first<Referee>()->zelt_isLocal());
}

}  // namespace
}  // namespace kestrelan::net
