/*
 * Drives the desktop network through real sockets: datagrams, broadcasts, listeners and streams.
 * Results come as events from poll, so the tests mostly wait through await, which polls until the
 * wanted event turns up and gathers stream bytes on the way. Some tests work below that interface,
 * with raw sockets as callers or slow readers, to control source addresses, window sizes and what
 * the system still holds. Connections and listeners live as long as their handles, and dropping a
 * handle is how a test closes one.
 */
#include "platform/desktop/network.hpp"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/core.h>

#include <algorithm>
#include <thread>

#include "patience.hpp"
#include "sim/private_network.hpp"

namespace kestrelan::platform::desktop {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using enum NetworkEvent::Type;

struct Sockets : sim::InPrivateNetwork {
    /// Polls until there is an event of this type, and answers it.
    NetworkEvent await(NetworkEvent::Type type) {
        std::optional<NetworkEvent> found;
        EXPECT_TRUE(eventually([&] {
            for (NetworkEvent& event : network->poll()) {
                // This comes before the move below, which would otherwise take the bytes away when
                // stream data is itself what is awaited. Events of other types are dropped, so a
                // test has to await things in the order in which they happen.
                if (event.type == stream_data) streams[event.socket] += event.data;
                if (event.type == type) found = std::move(event);
            }
            return found.has_value();
        }));
        // After a timeout this is a default event, so the caller's comparison has something to
        // look at, and the failure is already recorded above.
        return found.value_or(NetworkEvent{});
    }

    /// What a lobby on this machine hears of two beacons.
    std::vector<std::string> beacons_heard() {
        const auto host = network->open_udp({"", 6510});
        const auto lobby = network->open_udp({"", 6511});
        host->broadcast(6511, "beacon");
        host->broadcast(6511, "beacon");
        // Sent last and straight to the lobby, this marks the end: a beacon that was delivered
        // twice would push it out of third place.
        host->send({"127.0.0.1", 6511}, "end");
        std::vector<std::string> heard;
        eventually([&] {
            for (const NetworkEvent& event : network->poll()) heard.push_back(event.data);
            return heard.size() >= 3;
        });
        return heard;
    }

    std::unique_ptr<Network> network = make_network();
    // The bytes received so far on each connection, in order of arrival. Only await fills this, so
    // bytes taken by a bare poll are missing from it.
    std::map<SocketId, std::string> streams;
};

TEST_F(Sockets, ADatagramArrivesWholeEvenAfterOthersWereRefused) {
    const auto a = network->open_udp({"", 7001});
    const auto b = network->open_udp({"", 7002});
    // Nobody listens on the first, the second is from a range reserved for documentation, and the
    // third is no address at all. None of these failures may stop b from receiving afterwards.
    for (const char* nowhere : {"127.0.0.1", "203.0.113.9", "no address"}) b->send({nowhere, 9}, "lost");
    const std::string largest(max_datagram_size, 'x');
    a->send({"127.0.0.1", 7002}, largest);

    const NetworkEvent event = await(datagram);
    EXPECT_EQ(event.socket, b->id());
    EXPECT_EQ(event.from, (Endpoint{"127.0.0.1", 7001}));
    EXPECT_EQ(event.data, largest);
}

TEST_F(Sockets, APortInUseCanBeBoundOnlyOnceItIsFreed) {
    auto udp = network->open_udp({"", 7001});
    // UDP and TCP ports are numbered separately, so both can hold 7001 at once.
    auto tcp = network->listen({"", 7001});
    const auto other_copy = make_network();
    EXPECT_FALSE(other_copy->open_udp({"", 7001}));
    EXPECT_FALSE(other_copy->listen({"", 7001}));
    // Letting go of the handles has to free the ports at once, since the next lines bind them
    // without waiting.
    udp.reset();
    tcp.reset();
    EXPECT_TRUE(other_copy->open_udp({"", 7001}));
    EXPECT_TRUE(other_copy->listen({"", 7001}));
}

TEST_F(Sockets, AMachineHearsEachOfItsOwnBroadcastsOnceHoweverManyNetworksItIsOn) {
    EXPECT_THAT(beacons_heard(), ElementsAre("beacon", "beacon", "end"));

    // The two ends of a veth pair are both on this machine, and each needs to be up for the link
    // to carry anything. At first only one end has an address, then both do, and the count of
    // beacons must stay the same throughout.
    sim::ip("link add wifi type veth peer name cable");
    for (const std::string link : {"wifi", "cable"}) sim::ip("link set " + link + " up");
    sim::ip("address add 192.168.1.2/24 dev wifi");
    EXPECT_THAT(beacons_heard(), ElementsAre("beacon", "beacon", "end"));

    sim::ip("address add 10.0.0.2/8 dev cable");
    EXPECT_THAT(beacons_heard(), ElementsAre("beacon", "beacon", "end"));

    for (const char* subnet : {"192.168.1.255", "10.255.255.255"}) {
        const auto neighbour = network->open_udp({subnet, 6511});
        network->open_udp({})->broadcast(6511, "beacon");
        EXPECT_EQ(await(datagram).socket, neighbour->id());
    }
}

TEST_F(Sockets, AStreamDeliversWhatWasSentWhileConnectingAndReportsItsEnd) {
    const auto listener = network->listen({"127.0.0.2", 7001});
    const auto client = network->connect({"127.0.0.2", 7001});
    // One request fits into the queue of a connection that is still being made, but two, 1,800,000
    // bytes together, do not.
    const std::string request(900'000, 'r');
    ASSERT_TRUE(client->send(request));
    EXPECT_FALSE(client->send(request)) << "The queue has no bound";
    EXPECT_EQ(await(connected).socket, client->id());

    auto served = listener->accept();
    ASSERT_TRUE(served);
    EXPECT_FALSE(listener->accept());
    while (streams[served->id()].size() < request.size() && !HasFailure()) await(stream_data);
    EXPECT_EQ(streams[served->id()], request);

    ASSERT_TRUE(served->send("answer"));
    // The connection is dropped right after sending, yet the answer must reach the client before
    // the end is reported. Await collects it into streams while looking for the closed event.
    served.reset();
    EXPECT_EQ(await(closed).socket, client->id());
    EXPECT_EQ(streams[client->id()], "answer");
    EXPECT_FALSE(client->send("more"));
}

/// A call from one of this machine's addresses, which the system has made by the time this is built.
class Call {
public:
    // The socket blocks, so connect returns once the system has completed the handshake, which
    // needs no accept on the other side.
    Call(const std::string& from, const Endpoint& to) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(to.port);
        inet_pton(AF_INET, to.address.c_str(), &remote.sin_addr);
        // The local port was left at zero, so the system picks a free one and many calls can come
        // from the same address.
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote), 0);
    }
    ~Call() { close(socket_); }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // another socket.
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    int socket_;
};

/// Every second even address of 127.0.0.0/20, as many as a listener keeps apart.
std::vector<std::string> most_kept_apart() {
    std::vector<std::string> addresses;
    for (int high = 0; high < 16; ++high) {
        // Sixteen times 128 gives 2048 addresses. Only even ones are listed, so each odd address
        // in the range lies between two listed ones without being listed itself.
        for (int low = 0; low < 256; low += 2) addresses.push_back(fmt::format("127.0.{}.{}", high, low));
    }
    EXPECT_EQ(addresses.size(), max_kept_apart);
    return addresses;
}

TEST_F(Sockets, CallersOfAddressesKeptApartHoldUpNobodyElse) {
    const Endpoint master{"127.0.0.2", 7001};
    const auto listener = network->listen(master);
    // Fifty calls from each of two addresses and then one from a third, with the two kept apart or not; among a few
    // addresses kept apart, and among as many as may be.
    struct Case {
        std::vector<std::string> apart;
        std::string crowded_a, crowded_b, quiet;
    };
    for (const Case& test : {Case{{"127.0.0.5", "127.0.0.9", "127.0.0.7"}, "127.0.0.5", "127.0.0.7", "127.0.0.6"},
                             Case{{}, "127.0.0.5", "127.0.0.7", "127.0.0.6"},
                             Case{most_kept_apart(), "127.0.9.4", "127.0.15.254", "127.0.9.5"},
                             Case{most_kept_apart(), "127.0.0.4", "127.0.7.128", "127.0.16.0"}}) {
        const bool apart = !test.apart.empty();
        SCOPED_TRACE(testing::Message() << test.apart.size() << " kept apart, " << test.quiet << " quiet");
        // The same listener serves all the cases, so each list has to replace the one before it.
        listener->keep_apart(test.apart);
        std::vector<std::unique_ptr<Call>> calls;
        for (int i = 0; i < 100; ++i)
            calls.push_back(std::make_unique<Call>(i < 50 ? test.crowded_a : test.crowded_b, master));
        calls.push_back(std::make_unique<Call>(test.quiet, master));
        // The calls are all waiting by now, so the loop takes them in the listener's chosen order
        // and ends when nobody is left.
        std::vector<std::string> accepted;
        while (const auto caller = listener->accept()) accepted.push_back(caller->peer().address);
        ASSERT_EQ(accepted.size(), calls.size());
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), test.crowded_a), 50);
        // The quiet caller came last, after a hundred others. With the crowded addresses kept
        // apart it is accepted first; otherwise it stays last.
        EXPECT_EQ(accepted.front() == test.quiet, apart);
        EXPECT_EQ(accepted.back() == test.quiet, !apart);
    }
}

/// The system's socket on this end of a connection from the port of a call.
int served_socket(std::uint16_t caller_port) {
    // Descriptors 0 to 2 are the standard streams. For a number that is closed, or is no connected
    // socket, getpeername fails and the search moves on.
    for (int handle = 3; handle < 4096; ++handle) {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        if (getpeername(handle, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
            ntohs(peer.sin_port) == caller_port) {
            return handle;
        }
    }
    return -1;
}

/// A connection to `to` that reads nothing by itself, with a window so small that most of what is sent to it waits on
/// the sending side; -1 when it could not connect.
int slow_reader(const Endpoint& to) {
    const int reader = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 4096;
    // This has to be set before connecting, because the window offered in the handshake depends on
    // it.
    setsockopt(reader, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(to.port);
    inet_pton(AF_INET, to.address.c_str(), &address.sin_addr);
    if (connect(reader, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return reader;
    close(reader);
    return -1;
}

TEST_F(Sockets, SharedBytesAreKeptByReferenceUntilWrittenAndTheSendBufferIsWhatWasAsked) {
    const Endpoint master{"127.0.0.2", 7001};
    const auto listener = network->listen(master);
    const int reader = slow_reader(master);
    ASSERT_GE(reader, 0);
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(reader, reinterpret_cast<sockaddr*>(&local), &size);

    std::unique_ptr<TcpConnection> served;
    ASSERT_TRUE(eventually([&] { return (served = listener->accept()) != nullptr; }));
    const int handle = served_socket(ntohs(local.sin_port));
    ASSERT_GE(handle, 0);
    for (const std::size_t asked : {std::size_t(64) << 10, std::size_t(261'333)}) {
        served->reserve_send_buffer(asked);
        int granted = 0;
        socklen_t granted_size = sizeof granted;
        getsockopt(handle, SOL_SOCKET, SO_SNDBUF, &granted, &granted_size);
        // Linux doubles the size it is given and reports the doubled figure, so an odd request
        // cannot be met exactly: 261,333 may come out as 261,334.
        EXPECT_GE(std::size_t(granted), asked);
        EXPECT_LE(std::size_t(granted), asked + 2);
    }

    // What the system takes at once is not kept; the rest is kept by reference, by every connection alike.
    const auto small_answer = std::make_shared<const std::string>("answer");
    ASSERT_TRUE(served->send(small_answer));
    // Only the test's own pointer is left, so the connection holds nothing back.
    EXPECT_EQ(small_answer.use_count(), 1);
    const auto answer = std::make_shared<const std::string>(450'000, 'a');
    ASSERT_TRUE(served->send(answer));
    ASSERT_TRUE(served->send(answer));
    // One reference is the test's and two belong to the queued sends, which share the bytes
    // without copying them.
    EXPECT_EQ(answer.use_count(), 3);
    EXPECT_FALSE(served->send(*answer)) << "What waits has no bound";

    std::string heard;
    ASSERT_TRUE(eventually([&] {
        // Polling lets the connection write what waits as the reader makes room. Both ends run on
        // this one thread, so the receive below must not block.
        network->poll();
        char bytes[1 << 16];
        const auto got = recv(reader, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0) heard.append(bytes, std::size_t(got));
        return heard.size() == 2 * answer->size() + small_answer->size();
    }));
    EXPECT_EQ(heard, "answer" + *answer + *answer);
    EXPECT_EQ(answer.use_count(), 1) << "Written bytes are let go";
    close(reader);
}

TEST_F(Sockets, WhatIsSentWhileEarlierBytesWaitComesAfterThem) {
    const Endpoint master{"127.0.0.2", 7001};
    const auto listener = network->listen(master);
    const int reader = slow_reader(master);
    ASSERT_GE(reader, 0);
    std::unique_ptr<TcpConnection> served;
    ASSERT_TRUE(eventually([&] { return (served = listener->accept()) != nullptr; }));

    served->reserve_send_buffer(16 << 10);  // So that most of the answer waits on this side.
    const std::string answer(450'000, 'a');
    ASSERT_TRUE(served->send(answer));
    // The reader takes some, which leaves the system room for more before the connection next writes what waits.
    std::string heard;
    char bytes[1 << 16];
    // There is no poll in this loop or the next: the reader gets only what the system already
    // holds, and the connection's own queue stays as it is.
    ASSERT_TRUE(eventually([&] {
        const auto got = recv(reader, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0) heard.append(bytes, std::size_t(got));
        return heard.size() >= std::size_t(4) << 10;
    }));
    for (int drained = 0; drained < 2; ++drained) {
        std::this_thread::sleep_for(20ms);
        for (ssize_t got; (got = recv(reader, bytes, sizeof bytes, MSG_DONTWAIT)) > 0;)
            heard.append(bytes, std::size_t(got));
    }
    ASSERT_LT(heard.size(), answer.size()) << "some of the answer still waits";
    // The system has room again while part of the answer still waits here. Writing these three
    // bytes straight away would put them in the middle of the answer, so they have to join the
    // queue.
    ASSERT_TRUE(served->send("end"));

    ASSERT_TRUE(eventually([&] {
        network->poll();
        const auto got = recv(reader, bytes, sizeof bytes, MSG_DONTWAIT);
        if (got > 0) heard.append(bytes, std::size_t(got));
        return heard.size() >= answer.size() + 3;
    }));
    EXPECT_TRUE(heard == answer + "end") << "the stream's bytes came out of order";
    close(reader);
}

TEST_F(Sockets, WaitingEndsWhenSomethingArrivesAndOnlyThen) {
    using Clock = std::chrono::steady_clock;
    const auto waited = [&](std::chrono::milliseconds longest) {
        const auto start = Clock::now();
        network->wait(longest);
        return Clock::now() - start;
    };
    const auto listener = network->listen({"127.0.0.2", 7001});
    const auto quiet = network->connect({"127.0.0.2", 7001});
    const auto udp = network->open_udp({"", 7002});
    await(connected);
    auto served = listener->accept();
    ASSERT_TRUE(served);
    // The lower bound is 10ms short of the time asked, as slack for the clock.
    EXPECT_GE(waited(100ms), 90ms) << "Connections that say nothing, and a listener without callers, wake nobody";

    network->open_udp({})->send({"127.0.0.1", 7002}, "news");
    // Nothing polls between these two waits, so the datagram is still unread and must end the
    // second one too.
    EXPECT_LT(waited(2s), 1s);
    EXPECT_LT(waited(2s), 1s) << "What has arrived stays ready until it is read";
    EXPECT_EQ(await(datagram).data, "news");

    served.reset();  // The peer's end is reported once, and then no longer wakes anyone.
    EXPECT_EQ(await(closed).socket, quiet->id());
    EXPECT_GE(waited(100ms), 90ms);

    // Bytes sent while connecting wait; once they have been written, their connection wakes nobody either.
    const auto talker = network->connect({"127.0.0.2", 7001});
    const std::string said(100'000, 't');
    ASSERT_TRUE(talker->send(said));
    EXPECT_EQ(await(connected).socket, talker->id());
    const auto hearer = listener->accept();
    ASSERT_TRUE(hearer);
    while (streams[hearer->id()].size() < said.size() && !HasFailure()) await(stream_data);
    EXPECT_GE(waited(100ms), 90ms) << "A connection with nothing left to write is not woken for writing";
}

TEST_F(Sockets, AConnectionThatCannotBeMadeFailsAsAnEvent) {
    for (const char* address : {"127.0.0.2", "203.0.113.9", "no address"}) {
        // The handle is dropped within the statement, while the attempt may still be under way.
        // The event awaited below must carry the second connection's id.
        network->connect({address, 7001});  // Given up at once, which must leave nothing behind.
        const auto connection = network->connect({address, 7001});
        EXPECT_EQ(await(connect_failed).socket, connection->id()) << address;
    }
}

}  // namespace
}  // namespace kestrelan::platform::desktop
