/*
 * Checks how objects on one device turn into copies on the others: who may own them, when changes
 * are sent or taken, and what happens when players change rooms or leave. Tests change an object
 * at its owner, run the party for some steps and look up the copy by instance hash. The fixture
 * starts the host before the client joins, since joining needs a running host at the first
 * address.
 */
#include "party.hpp"

namespace kestrelan::net {
namespace {

struct Replication : testing::Test {
    void move(Node& node, Room room) {
        node.world.go_to(room);
        party.run(5);
    }

    Party party;
    Node& host = party.host();
    Node& client = party.join();
};

TEST_F(Replication, OnlyTheHostsRefereeLivesOnAClient) {
    Token& referee = host.make<Referee>();
    EXPECT_FALSE(client.make<Referee>().alive());
    party.run(3);

    Token* copy = client.copy_of(referee);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->zelt_isLocal());
    EXPECT_TRUE(referee.zelt_isLocal());
    EXPECT_EQ(client.engine.zelt_findPlayerInstance(Kind::server_handler, host.engine.playerhash()), copy);

    referee.mp_unsync();
    party.run();
    EXPECT_EQ(client.tokens(), 0);
}

// begin_step stages score 0 and lives 3, and end_step writes the staged values back. The plain
// assignment of 1 is therefore lost, while set also stages the 9, which survives.
TEST_F(Replication, AChangeAfterTheBeginStepLastsOnlyWhenStaged) {
    Token& token = host.make();
    token.begin_step();
    token.score = 1;
    token.set(token.lives, 9);
    token.end_step();
    EXPECT_EQ(token.score, 0);
    EXPECT_EQ(token.lives, 9);
}

TEST_F(Replication, AGroupWaitsUntilAllOfItIsStagedAndCanBeMadeDue) {
    RawPeer peer = party.join_raw();
    Blank& blank = host.make<Blank>();
    double a = 1;
    double b = 2;
    blank.mp_add("g", {{"a", a}, {"b", b}}, Datatype::u8, 1000);
    blank.mp_setType("g", SyncType::SMART);
    blank.mp_map_syncIn(a);
    party.run(5);
    blank.mp_map_syncIn(b);
    party.run(5);
    EXPECT_THAT(peer.received_signed(), testing::IsEmpty());

    host.engine.zelt_syncGroupNow("other", "g");
    party.run();
    // The literals are split because a hex escape takes in every hex digit after it: "\x02a" would
    // be one byte. The s suffix keeps the zero bytes.
    EXPECT_THAT(peer.received_signed(), testing::ElementsAre(testing::EndsWith("\x02"s + "a\0\x01"s + "b\0\x02"s)));
}

TEST_F(Replication, ANumberWithinTheToleranceIsNotTaken) {
    for (const auto& [owner, other] : {std::pair{&host, &client}, {&client, &host}}) {
        Token& token = owner->make();
        token.mp_tolerance("place", 0.5);
        // Each number is measured against the kept one: 10.25 is 0.25 from 10 and is ignored,
        // 10.75 is 0.75 away and is taken. Quarters are exact in binary, so comparing for equality
        // works.
        for (const auto& [sent, kept] : {std::pair{10.0, 10.0}, {10.25, 10.0}, {10.75, 10.75}}) {
            token.x = sent;
            party.run(22);
            EXPECT_EQ(other->copy_of(token)->x, kept);
        }
    }
}

TEST_F(Replication, AnObjectMadeBeforeTheGreetingGetsItsOwnerThen) {
    Node& late = party.add();
    late.engine.zelt_clientStart(host_endpoint.address, host_endpoint.port);
    // Made before any step has run, so the client has no greeting yet and the object no owner's
    // hash to carry.
    Token& token = late.make();
    token.score = 4;
    party.run(10);
    ASSERT_TRUE(client.copy_of(token));
    EXPECT_EQ(client.copy_of(token)->zelt_mp_player(), late.engine.playerhash());
    EXPECT_EQ(client.copy_of(token)->score, 4);
}

TEST_F(Replication, TheHostBringsCachedObjectsBackWhenItFollowsTheirOwner) {
    move(client, yard);
    Token& token = client.make();
    party.run(3);
    EXPECT_TRUE(host.logged("Deleted a temporary instance."));
    token.word = "cached";
    token.move_to({30, 40});
    party.run(25);
    EXPECT_EQ(host.tokens(), 0);

    host.world.go_to(yard);
    // Only the host steps and the internet doesn't advance, so the copy has to come from what the
    // host had stored while it was in the other room.
    host.run();
    ASSERT_TRUE(host.copy_of(token));
    EXPECT_EQ(host.copy_of(token)->word, "cached");
    EXPECT_EQ(host.copy_of(token)->position(), (Vec2{30, 40}));
}

TEST_F(Replication, ARoomsObjectsStayBehindUnlessPersistent) {
    Node& third = party.join();
    client.make();
    Token& luggage = client.make();
    luggage.persistent = true;
    Token& pet = client.make<Pet>();
    party.run(3);
    EXPECT_EQ(third.tokens(), 3);

    move(client, yard);
    for (const Node* node : {&host, &third}) {
        // Of the three objects only the pet is still copied to the hall. The plain token ended
        // with its room, and the luggage went along with its owner, where the third player finds
        // it later.
        EXPECT_EQ(node->tokens(), 1);
        EXPECT_TRUE(node->copy_of(pet));
    }
    move(third, yard);
    EXPECT_TRUE(third.copy_of(luggage));

    client.engine.zelt_clientDisconnect();
    party.run(3);
    // The host enters the room as well, because objects that it had merely cached would show up
    // only then.
    move(host, yard);
    EXPECT_EQ(host.tokens() + third.tokens(), 0);
}

TEST_F(Replication, NoCopyIsLeftWhenItsOwnerLeavesWhileAClientIsBrieflyAway) {
    Token& luggage = host.make();
    luggage.persistent = true;
    party.run(30);
    // Slowed down only now, so the first copy is already in place and the news of the following
    // moves arrives late.
    party.internet.link.delay = 500ms;

    move(client, yard);
    move(client, hall);
    luggage.score = 1;
    party.run(21);
    move(host, yard);
    party.run(120);
    EXPECT_EQ(client.tokens(), 0);
}

TEST_F(Replication, AnObjectDestroyedWhileStillSyncedIsReported) {
    client.make().destroy();
    party.run(3);
    EXPECT_TRUE(client.logged("MISSING INSTANCE!"));
    EXPECT_EQ(host.tokens(), 0);
}

}  // namespace
}  // namespace kestrelan::net
