/*
 * Joins two nodes over the desktop platform's sockets on the loopback address and checks that each
 * gets a copy of the other's object. There is no Party here, so the test steps both nodes itself.
 */
#include <thread>

#include "party.hpp"
#include "platform/desktop/network.hpp"
#include "sim/private_network.hpp"

namespace kestrelan::net {
namespace {

using RealSockets = sim::InPrivateNetwork;

TEST_F(RealSockets, AClientJoinsAndBothSidesGetCopies) {
    Node host(platform::desktop::make_network(), 1);
    Node client(platform::desktop::make_network(), 2);
    ASSERT_TRUE(host.engine.zelt_serverStart(6510, 1));
    ASSERT_TRUE(client.engine.zelt_clientStart("127.0.0.1", 6510));
    Token& referee = host.make<Referee>();
    Token& piece = client.make();
    referee.word = piece.word = "größer";

    for (int step = 0; step < 60; ++step) {
        host.run();
        client.run();
        // Real sockets deliver in real time, so the 60 steps are spread over at least 60 ms.
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(client.number(), 2);
    for (const Token* copy : {client.copy_of(referee), host.copy_of(piece)}) {
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->word, "größer");
    }
}

}  // namespace
}  // namespace kestrelan::net
