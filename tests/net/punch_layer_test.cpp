// What the sync layer asks of a punch layer, and what it makes of the answers.
#include "party.hpp"

namespace kestrelan::net {
namespace {

// Answers the engine from fields that a test sets, and records what the engine handed over. One
// object plays both interfaces, so a test can look at the punch and the port mapping together.
struct ScriptedPunch final : PunchLayer, PortMapping {
    void nubra_config(const PunchConfig& given) override { config = given; }
    bool nubra_createServer(platform::UdpSocket&, std::vector<Endpoint>& list) override {
        // Keeps the address of the engine's own list, not a copy: a test lets a player through by
        // adding to it, and sees what the engine removes.
        let_through = &list;
        return works;
    }
    void nubra_serverSetData(int n, std::string_view text) override { info.data(n) = text; }
    void nubra_serverPunch() override {}
    void nubra_serverNetworking(const platform::NetworkEvent&) override {}
    void nubra_serverCommitData() override {}
    void nubra_stopServer() override { ++stops; }
    std::optional<int> nubra_createClient(platform::UdpSocket&, const Endpoint& server, bool) override {
        wanted = server;
        // Client number 0 is a valid answer, so failure has to be the empty optional.
        return works ? std::optional(0) : std::nullopt;
    }
    bool nubra_clientPunch(int) override { return works; }
    bool nubra_clientIsConnected(int) const override { return reached_port != 0; }
    std::uint16_t nubra_clientGetServerPort(int) const override { return reached_port; }
    void nubra_clientNetworking(int, const platform::NetworkEvent&) override {}
    void nubra_stopClient(int) override { ++stops; }
    const std::vector<ServerEntry>* nubra_downloadlist() const override { return &games; }
    void forward(std::uint16_t port) override { forwarded = port; }

    bool works = true;
    std::uint16_t reached_port = 0;
    std::vector<ServerEntry> games;

    PunchConfig config;
    ServerInfo info;
    std::vector<Endpoint>* let_through = nullptr;
    Endpoint wanted;
    int forwarded = 0;
    int stops = 0;
};

// The order of the members matters: punch is built before the node whose engine refers to it, and
// is destroyed after it.
struct Punching : testing::Test {
    ScriptedPunch punch;
    Party party;
    Node& node = party.add({.nubra_master_ip = "10.9.9.9"}, [this](Engine& engine) {
        // The casts pick the overload, since the object converts equally well to either interface.
        engine.attach(static_cast<PunchLayer&>(punch));
        engine.attach(static_cast<PortMapping&>(punch));
    });
};

TEST_F(Punching, AHostKeepsOnlyThePlayersThatWereLetThrough) {
    ASSERT_TRUE(node.engine.zelt_serverStart(6510, 1));
    EXPECT_EQ(punch.config.master_ip, "10.9.9.9");
    EXPECT_EQ(punch.forwarded, 6510);
    // The engine fills in the first and the eighth text itself, while its own eighth entry, read
    // on the next line, stays empty.
    EXPECT_THAT(punch.info.texts, testing::ElementsAre("kestrelan_100", "", "", "", "", "", "", "6510"));
    EXPECT_EQ(node.engine.zelt_getDataServer(8), "");

    punch.let_through->push_back({"10.0.0.99", 4000});
    RawPeer listed = party.join_raw(4000);
    // Empties the queue, so that the later check on this peer would show any news of the second
    // one.
    listed.received_signed();
    // A greeting from an endpoint that was not let through is left alone: nobody hears of a newcomer.
    RawPeer unlisted(party.internet, {"10.0.0.99", 4001});
    unlisted.send("\x74\x15\x05" + texts({"kestrelan_100"}));
    party.run(3);
    EXPECT_THAT(unlisted.received_signed(), testing::IsEmpty());
    EXPECT_THAT(listed.received_signed(), testing::IsEmpty());
    EXPECT_THAT(node.engine.zelt_getPlayers(), testing::ElementsAre(node.engine.playerhash(), listed.hash));

    listed.send("\x71");
    party.run();
    // Nothing in ScriptedPunch takes entries out, so it is the engine that removed the endpoint of
    // the player who left.
    EXPECT_THAT(*punch.let_through, testing::IsEmpty());
}

TEST_F(Punching, AClientTakesItsPortFromTheListAndThenFromThePunch) {
    // Only the last entry fits: the first has another address and the second has no port. Started
    // with port 0, the client must pass over both and ask for 7000.
    for (const auto& [ip, port] : {std::pair{"10.0.0.98", "1"}, {"10.0.0.99", ""}, {"10.0.0.99", "7000"}}) {
        ServerEntry& game = punch.games.emplace_back();
        game.ip = ip;
        game.data(8) = port;
    }
    RawPeer host(party.internet, {"10.0.0.99", 7003});
    ASSERT_TRUE(node.engine.zelt_clientStart("10.0.0.99", 0));
    EXPECT_EQ(punch.wanted, (Endpoint{"10.0.0.99", 7000}));

    // A port other than 0 also makes nubra_clientIsConnected true. The greeting must then go to
    // 7003, where the raw host listens, and not to the listed 7000.
    punch.reached_port = 7003;
    party.run(2);
    EXPECT_THAT(host.received(), testing::ElementsAre(testing::StartsWith("\x74")));
}

TEST_F(Punching, AFailureEndsTheSession) {
    ASSERT_TRUE(node.engine.zelt_clientStart("10.0.0.99", 6510));
    // Set after the start, so that creating the client succeeds and the punch fails in a later
    // step. The starts below fail at once instead, and must leave no socket behind.
    punch.works = false;
    party.run();
    EXPECT_TRUE(node.engine.zelt_clientConnectionFailed());
    EXPECT_EQ(punch.stops, 1);

    EXPECT_FALSE(node.engine.zelt_clientStart("10.0.0.99", 6510));
    EXPECT_FALSE(node.engine.zelt_serverStart(6510, 1));
    EXPECT_FALSE(node.engine.socketOrServer());
}

}  // namespace
}  // namespace kestrelan::net
