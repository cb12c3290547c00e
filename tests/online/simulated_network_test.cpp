/*
 * Checks the simulated network on which other online tests rest: loss, doubling, delay, broadcast,
 * blackouts and routers. Bare puppets send, the scene runs a fixed number of frames, and what the
 * receivers have heard by then is compared.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

const Endpoint ann{"10.0.0.1", 1000};
const Endpoint bob{"10.0.0.2", 1000};

std::vector<std::string> numbers_heard_in_bad_weather(std::uint64_t seed) {
    Scene scene(seed);
    scene.internet.link = {.loss = 0.25, .duplication = 0.25, .delay = 250ms, .jitter = 100ms};
    auto& sender = scene.add_puppet(ann);
    auto& receiver = scene.add_puppet(bob);
    // Four digits throughout, 1000 to 4999, so that order as text is order by number and a sorted
    // result would mean that nothing was reordered.
    for (int number = 1000; number < 5000; ++number) sender.udp->send(bob, std::to_string(number));

    scene.run(8);
    EXPECT_THAT(receiver.datagrams, IsEmpty());
    scene.run(13);
    return receiver.datagrams;
}

TEST(SimulatedNetwork, LosesDoublesAndReordersAsItsSeedDecides) {
    const auto heard = numbers_heard_in_bad_weather(1);
    // Of 4000 sent a quarter is lost, which leaves 3000 different ones; a quarter of those comes
    // twice, which makes 3750 in all.
    EXPECT_NEAR(std::set(heard.begin(), heard.end()).size(), 3000, 100);
    EXPECT_NEAR(heard.size(), 3750, 150);
    EXPECT_FALSE(std::ranges::is_sorted(heard));
    EXPECT_EQ(heard, numbers_heard_in_bad_weather(1));
    EXPECT_NE(heard, numbers_heard_in_bad_weather(2));
}

TEST(SimulatedNetwork, BroadcastStaysOnItsLanAndAPortIsTakenOnlyOnce) {
    Scene scene;
    auto& sender = scene.add_puppet(ann);
    auto& neighbour = scene.add_puppet(bob);
    auto& stranger = scene.add_puppet({"10.0.1.2", 1000});
    sender.udp->broadcast(1000, "hello");
    scene.run();

    EXPECT_THAT(sender.datagrams, ElementsAre("hello"));
    EXPECT_THAT(neighbour.datagrams, ElementsAre("hello"));
    EXPECT_THAT(stranger.datagrams, IsEmpty());
    // The sender already holds this port, so the second puppet gets no UDP socket.
    EXPECT_FALSE(scene.add_puppet(ann).udp);
}

TEST(SimulatedNetwork, BlackoutLosesDatagramsAndOnlyStallsAStream) {
    Scene scene;
    auto& caller = scene.add_puppet(ann);
    auto& callee = scene.add_puppet(bob);
    caller.call(bob, "before ");
    scene.run();

    scene.internet.black_out(bob.address, 1s);
    caller.udp->send(bob, "lost");
    caller.streams[0].connection->send("and after");
    // Closed with bytes still on their way: they have to arrive before the end of the stream does.
    caller.streams[0].connection.reset();
    scene.run(seconds(1) - 1);
    EXPECT_EQ(callee.streams.at(0).heard, "before ");

    scene.run();
    EXPECT_EQ(callee.streams[0].heard, "before and after");
    EXPECT_TRUE(callee.streams[0].closed);
    EXPECT_THAT(callee.datagrams, IsEmpty());
}

TEST(SimulatedNetwork, RouterLetsInOnlyAnswers) {
    Scene scene;
    scene.internet.add_router({.address = "203.0.113.1", .inside = "192.168.1."});
    auto& inside = scene.add_puppet({"192.168.1.2", 1000});
    auto& outside = scene.add_puppet(ann);

    // All five are sent before a frame runs, so the order of sending decides: this one comes
    // before the question and is dropped, though the same sender may answer later.
    outside.udp->send({"203.0.113.1", 1000}, "unasked");
    inside.udp->send(ann, "question");
    outside.udp->send({"203.0.113.1", 1000}, "answer");
    outside.udp->send({"192.168.1.2", 1000}, "round the router");
    scene.add_puppet(bob).udp->send({"203.0.113.1", 1000}, "somebody else");
    scene.run();
    EXPECT_THAT(inside.datagrams, ElementsAre("answer"));
}

}  // namespace
}  // namespace kestrelan::online
