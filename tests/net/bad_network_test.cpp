// A host and three clients on a network that loses, doubles, delays and reorders.
#include <fmt/core.h>

#include "party.hpp"

namespace kestrelan::net {
namespace {

struct BadNetwork : testing::TestWithParam<int> {
    BadNetwork() {
        party.internet.link = terrible_link;
        party.host();
        for (int i = 0; i < 3; ++i) party.join();
    }

    Node& any_node(int first = 0) { return *party.nodes[std::size_t(random.whole(first, 3))]; }

    void change_something() {
        Node& node = any_node();
        Token* own =
            node.world.all<Token>().find([&](Token& token) { return token.zelt_isLocal() && random.chance(0.5); });
        if (!own) {
            (random.chance(0.2) ? node.make<Pet>() : node.make()).persistent |= random.chance(0.3);
        } else if (random.chance(0.1)) {
            own->mp_unsync();
            own->destroy();
        } else {
            own->score = random.whole(-999, 999);
            own->word = zelt_hash(random);
            own->x = random.whole(0, 999);
        }
    }

    void leave_and_return(Node& client) {
        random.chance(0.5) ? client.engine.zelt_clientDisconnect() : client.engine.zelt_clientStop();
        for (Token& token : client.world.all<Token>()) token.destroy();
        party.join(client);
    }

    /// What a device shows, or should show: its room's objects and all pets, as their owners have them.
    std::vector<std::string> picture(const Node& viewer, bool from_owners) const {
        std::vector<std::string> lines;
        for (const auto& node : party.nodes) {
            for (const Token& token : node->world.all<Token>()) {
                const bool in_reach = node->world.room() == viewer.world.room() || token.kind() == Kind::card;
                if (from_owners ? !token.zelt_isLocal() || !in_reach : node.get() != &viewer) continue;
                lines.push_back(fmt::format("{} {} of {}: {} {} {}", name_of(token.kind()), token.zelt_mp_id(),
                                            token.zelt_mp_player(), token.score, token.word, token.x));
            }
        }
        return lines;
    }

    Party party{std::uint64_t(GetParam())};
    runtime::Random random{std::uint64_t(GetParam())};
};

TEST_P(BadNetwork, EverySignedMessageArrivesOnceAndInOrderTheLastOneToo) {
    std::vector<std::string> said;
    for (int i = 0; i < 100; ++i) {
        said.push_back(std::to_string(i));
        for (const auto& node : party.nodes) node->engine.zelt_chatSend(node->engine.playerhash(), said.back());
        party.run(random.whole(0, 3));
    }
    party.run(600);
    for (const auto& listener : party.nodes) {
        for (const auto& speaker : party.nodes) EXPECT_EQ(listener->read_chat(speaker->engine.playerhash()), said);
    }
}

TEST_P(BadNetwork, AfterRoomChangesDeparturesAndRejoinsAllCopiesEqualTheirOwners) {
    for (int i = 0; i < 150; ++i) {
        change_something();
        if (random.chance(0.1)) any_node().world.go_to(random.chance(0.5) ? hall : yard);
        party.run(random.whole(1, 15));
        if (i % 40 == 39) leave_and_return(any_node(1));
    }
    party.run(900);
    EXPECT_EQ(party.nodes[0]->engine.zelt_getPlayers().size(), 4u);
    for (const auto& node : party.nodes) {
        EXPECT_THAT(picture(*node, false), testing::UnorderedElementsAreArray(picture(*node, true)))
            << "on player " << node->number();
    }
}

TEST_P(BadNetwork, ThreeSecondsOfBlackoutAreSurvivedAndSixAreNot) {
    Node& host = *party.nodes[0];
    party.run(300 + GetParam() * 19);
    party.internet.black_out(3s);
    host.engine.zelt_chatSend("c", "in the dark");
    party.run(600);
    for (const auto& node : party.nodes) EXPECT_THAT(node->read_chat("c"), testing::ElementsAre("in the dark"));
    EXPECT_EQ(host.engine.zelt_getPlayers().size(), 4u);

    party.internet.black_out(6s);
    party.run(400);
    EXPECT_EQ(host.engine.zelt_getPlayers().size(), 1u);
    for (const auto& node : party.nodes) EXPECT_EQ(node->engine.zelt_clientConnectionFailed(), node.get() != &host);
}

INSTANTIATE_TEST_SUITE_P(Seed, BadNetwork, testing::Range(0, 8));

}  // namespace
}  // namespace kestrelan::net
