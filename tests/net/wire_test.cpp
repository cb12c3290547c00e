// Every message, byte for byte, as a peer sends and receives it.
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// From the object kind to the datatype: a piece that does not stay alive, without tolerance.
const std::string s16_piece = "\x01\x00\x00\x00\x00\x00\x00\x04\x00"s;
// Differs from s16_piece only in the datatype at its end, 16 bits with the low byte first: 0x0b
// for a string, 4 for an s16.
const std::string text_piece = "\x01\x00\x00\x00\x00\x00\x00\x0b\x00"s;

TEST(Wire, AHostAdmitsAnnouncesAndDismissesPlayers) {
    Party party;
    Node& host = party.host();
    RawPeer first = party.join_raw();
    RawPeer second(party.internet, {"10.0.0.98", 4000});

    second.send("\x65");
    second.send("\x74\x15\x05kestrelan_100\0"s);
    party.run();
    // The list holds the host, then first, then second, so index 2 is the newcomer, whose hash
    // ends in -3.
    const std::string hash = host.engine.zelt_getPlayers().at(2);
    EXPECT_THAT(hash, testing::MatchesRegex("[0-y]{8}-3"));
    EXPECT_THAT(second.received(), ElementsAre("\x66", "\x7d\0\0\0\0\x67"s + hash + '\0', "\x7d\x01\0\0\0\x6e\x00"s));
    EXPECT_THAT(first.received_signed(), ElementsAre("\x68" + hash + '\0'));

    // A player that leaves with 0x71 is announced to the others as 0x6d with its hash, the
    // counterpart of the 0x68 that announced its coming.
    second.send("\x71");
    party.run();
    EXPECT_THAT(first.received_signed(), ElementsAre("\x6d" + hash + '\0'));

    party.run(160);
    EXPECT_THAT(first.received(), Contains("\x64"));
    host.engine.zelt_serverShutdown();
    EXPECT_THAT(first.received_signed(), ElementsAre("\x6f"));
}

TEST(Wire, AClientConnectsGreetsAndLeaves) {
    Party party;
    RawPeer host(party.internet, {"10.0.0.99", 6510});
    Node& client = party.add();
    client.engine.zelt_clientStart("10.0.0.99", 6510);
    party.run(2);
    // The client repeats its opening message every step until it is answered, hence two after two
    // steps; the greeting below is repeated in the same way.
    EXPECT_THAT(host.received(), ElementsAre("\x65", "\x65"));

    host.send("\x66");
    party.run(2);
    EXPECT_THAT(host.received(), ElementsAre("\x74\x15\x05kestrelan_100\0"s, "\x74\x15\x05kestrelan_100\0"s));
    EXPECT_FALSE(client.engine.zelt_clientIsConnected());

    // Four packets handled in one step: the client's own hash, two other players, and the leaving
    // of the first of those. The hash stands in a literal of its own because its A to F would be
    // read as hex digits of \x67.
    host.send("\x7d\0\0\0\0\x67"s + "ABCDEFGH-2\0"s);
    host.send("\x7d\x01\0\0\0\x68"s + "IJKLMNOP-3\0"s);
    host.send("\x7d\x02\0\0\0\x68"s + "QRSTUVWX-4\0"s);
    host.send("\x7d\x03\0\0\0\x6d"s + "IJKLMNOP-3\0"s);
    party.run();
    EXPECT_THAT(host.received(), ElementsAre("\x7d\0\0\0\0\x6c\x0a\x00"s));
    EXPECT_EQ(client.engine.playerhash(), "ABCDEFGH-2");
    EXPECT_THAT(client.engine.zelt_getPlayers(), ElementsAre("ABCDEFGH-2", "QRSTUVWX-4"));

    party.run(160);
    EXPECT_THAT(host.received(), Contains("\x64"));
    host.send("\x6f");
    party.run();
    EXPECT_THAT(host.received(), ElementsAre("\x71"));
    EXPECT_TRUE(client.engine.zelt_clientConnectionFailed());
}

TEST(Wire, AnOwnerSendsAllValuesThenChangesAndAllAgainWhenAsked) {
    Party party;
    RawPeer host(party.internet, {"10.0.0.99", 6510});
    Token& token = party.join_raw_host(host).make();
    token.score = -2;
    token.word = "é";
    const std::string numbers = "\x69" + token.zelt_mp_id() + "\0CLIENT00-2\0\x0a\x00numbers\0"s + s16_piece;
    const std::string words = group_header(token.zelt_mp_id(), "CLIENT00-2", "words", text_piece);

    party.run();
    // Nothing goes out in the first step after the token is made; the full values follow in the
    // second.
    EXPECT_THAT(host.received_signed(), IsEmpty());
    party.run();
    EXPECT_THAT(host.received_signed(),
                ElementsAre(numbers + "\x02score\0\xfe\xfflives\0\x03\x00"s, words + "\x01word\0\xc3\xa9\0"s));

    // Too large for an s16, so it travels as 32767, the bytes ff 7f. Only the group that changed
    // is sent, with a count of one and without the unchanged score.
    token.lives = 40000;
    party.run(10);
    EXPECT_THAT(host.received_signed(), IsEmpty());
    party.run();
    EXPECT_THAT(host.received_signed(), ElementsAre(numbers + "\x01lives\0\xff\x7f"s));

    // 0x75 asks for everything: both groups come again in full, though nothing has changed since
    // the last sending.
    host.send_signed("\x75");
    party.run(30);
    EXPECT_THAT(host.received_signed(),
                ElementsAre(numbers + "\x02score\0\xfe\xfflives\0\xff\x7f"s, words + "\x01word\0\xc3\xa9\0"s));

    // Announced at once, without a step in between.
    token.mp_unsync();
    EXPECT_THAT(host.received_signed(), ElementsAre("\x6a" + token.zelt_mp_id() + '\0'));
}

TEST(Wire, BuiltInGroupsCarryAFlagBeforeEachValue) {
    Party party;
    RawPeer host(party.internet, {"10.0.0.99", 6510});
    Blank& blank = party.join_raw_host(host).make<Blank>();
    blank.mp_stayAlive();
    blank.mp_addPosition("p", 0);
    blank.mp_tolerance("p", 0.5);
    blank.mp_setType("p", SyncType::SMART);
    blank.mp_addBuiltinBasic("i", 100);
    blank.mp_addBuiltinPhysics("m", 100);
    blank.move_to({1, 2});
    blank.image_blend = Color::rgb(0x112233);
    blank.image_index = 5;
    blank.friction = 2;
    const auto header = [&](std::string_view group, const std::string& numbers) {
        return group_header(blank.zelt_mp_id(), "CLIENT00-2", group, "\x04\x00\x01"s + numbers);
    };

    party.run(2);
    // The first four bytes are the tolerance 0.5 as a little-endian float, 0x3f000000.
    const std::string position = header("p", "\0\0\0\x3f\x66\0"s);
    const std::string zero = "\x01\0\0\0\0"s;
    const std::string one = "\x01\0\0\x80\x3f"s;
    const std::string two = "\x01\0\0\0\x40"s;
    // Position, set to SMART, comes in a numbered envelope and the other two groups come bare. A
    // flag of 1 means that a value follows, so image_index 5 is 01 05 00.
    EXPECT_THAT(host.received(),
                ElementsAre(RawPeer::envelope(1, position + one + two),
                            header("i", "\0\0\0\0\x64\0"s) + "\x01\x01\x01\x11\x22\x33\0\x01\x05\0"s + zero + one +
                                one + "\x01\x01",
                            header("m", "\0\0\0\0\x65\0"s) + zero + zero + "\x01\x0e\x01" + two + zero + zero));

    // Moves y from 2 to 1, beyond the tolerance of 0.5. The unchanged x shrinks to a flag of 0
    // with no value after it.
    blank.y = 1;
    party.run();
    EXPECT_THAT(host.received(), ElementsAre(RawPeer::envelope(2, position + '\0' + one)));
}

TEST(Wire, AHostRelaysRemovesAndAsksForResyncs) {
    Party party;
    Node& host = party.host();
    RawPeer owner = party.join_raw(4000);
    RawPeer other = party.join_raw(4001);
    const std::string packet = group_header("TOKEN000", owner.hash, "numbers", s16_piece) + "\x01score\0\x07\x00"s;

    // Sent once numbered and once bare, and relayed the same way each time. The envelope to other
    // has number 2 because joining used up 0 and 1.
    owner.send_signed(packet);
    owner.send(packet);
    party.run();
    EXPECT_THAT(other.received(), ElementsAre(RawPeer::envelope(2, packet), packet));
    EXPECT_EQ(host.world.first<Token>()->score, 7);
    // The packet brings only a score, so this is where the host puts a token whose place it has
    // not been told.
    EXPECT_EQ(host.world.first<Token>()->position(), (Vec2{-100, -100}));

    owner.send_signed("\x6aTOKEN000\0"s);
    party.run();
    EXPECT_THAT(other.received(), ElementsAre(RawPeer::envelope(3, "\x6bTOKEN000\0"s)));
    EXPECT_EQ(host.tokens(), 0);

    // Both players ask, yet other receives a single 0x75.
    other.send_signed("\x6c\x01\x00"s);
    owner.send_signed("\x6c\x01\x00"s);
    party.run();
    EXPECT_THAT(other.received(), ElementsAre(RawPeer::envelope(4, "\x75")));
}

TEST(Wire, EveryDatatypeInThePool) {
    struct Case {
        Datatype datatype;
        Value set;
        std::string bytes;
        Value read;
    };
    // Out-of-range numbers are clamped, not wrapped: 300 becomes 255 as u8, -5 becomes 0 as u16.
    // Fractions are cut towards zero, -2.7 to -2. Bytes follow the datatype with the lowest first,
    // so 258 is 02 01.
    const Case cases[] = {
        {Datatype::u8, 300., "\x01\xff", 255.},
        {Datatype::s8, -2.7, "\x02\xfe", -2.},
        {Datatype::u16, -5., "\x03\0\0"s, 0.},
        {Datatype::s16, 258., "\x04\x02\x01", 258.},
        {Datatype::u32, 65536., "\x05\0\0\x01\0"s, 65536.},
        {Datatype::s32, -1e12, "\x06\0\0\0\x80"s, -2147483648.},
        {Datatype::f16, 1.5, "\x07\0\x3e"s, 1.5},
        {Datatype::f32, 1.5, "\x08\0\0\xc0\x3f"s, 1.5},
        {Datatype::f64, 1.5, "\x09\0\0\0\0\0\0\xf8\x3f"s, 1.5},
        {Datatype::boolean, 1., "\x0a\x01", 1.},
        {Datatype::string, "hi", "\x0bhi\0"s, "hi"},
        {Datatype::u64, 4294967296., "\x0c\0\0\0\0\x01\0\0\0"s, 4294967296.},
    };
    Party party;
    Node& host = party.host();
    RawPeer peer = party.join_raw();
    for (const Case& c : cases) {
        host.engine.zelt_globalSetFast("v", c.set, c.datatype);
        // Checked before any step runs, because zelt_globalSetFast sends at once.
        EXPECT_THAT(peer.received(), Contains("\x6e\x01v\0"s + c.bytes));
        // Goes under another name than the host's own v, so the value read back can only have come
        // from these bytes.
        peer.send("\x6e\x01w\0"s + c.bytes);
        party.run();
        EXPECT_EQ(*host.engine.zelt_globalGet("w"), c.read);
    }
}

TEST(Wire, ChatAndBeacon) {
    Party party;
    RawPeer lobby(party.internet, {"10.0.0.50", 6511});
    Node& host = party.host();
    host.engine.zelt_setData(2, "Nest");
    host.engine.zelt_setData(4, "6510");
    RawPeer peer = party.join_raw();
    // After 0x72 come eight texts, each ended by a zero: slot 2 is Nest, slot 4 is 6510 and unset
    // slots are empty. The literal is split because \0 followed by 65 would be read as one octal
    // escape.
    EXPECT_THAT(lobby.received(), ElementsAre("\x72kestrelan_100\0Nest\0\0"s + "6510\0\0\0\0\0"s));

    host.engine.zelt_chatSend("RPC", "hi", peer.hash);
    EXPECT_THAT(peer.received_signed(),
                ElementsAre("\x73RPC\0"s + peer.hash + '\0' + host.engine.playerhash() + "\x1fhi\0"s));
    // The text ends at the second \x1f, so the host reads ho and drops the rest.
    peer.send_signed("\x73RPC\0\0"s + peer.hash + "\x1fho\x1frest\0"s);
    party.run();
    EXPECT_THAT(host.read_chat("RPC"), ElementsAre("ho"));

    party.run(899);
    EXPECT_THAT(lobby.received(), IsEmpty());
    party.run();
    EXPECT_EQ(lobby.received().size(), 1u);
}

}  // namespace
}  // namespace kestrelan::net
