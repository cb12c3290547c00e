#include "platform/desktop/network.hpp"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "patience.hpp"
#include "sim/private_network.hpp"

namespace kestrelan::platform::desktop {
namespace {

using testing::ElementsAre;
using enum NetworkEvent::Type;

struct Sockets : sim::InPrivateNetwork {
    /// Polls until there is an event of this type, and answers it.
    NetworkEvent await(NetworkEvent::Type type) {
        std::optional<NetworkEvent> found;
        EXPECT_TRUE(eventually([&] {
            for (NetworkEvent& event : network->poll()) {
                if (event.type == stream_data) streams[event.socket] += event.data;
                if (event.type == type) found = std::move(event);
            }
            return found.has_value();
        }));
        return found.value_or(NetworkEvent{});
    }

    /// What a lobby on this machine hears of two beacons.
    std::vector<std::string> beacons_heard() {
        const auto host = network->open_udp({"", 6510});
        const auto lobby = network->open_udp({"", 6511});
        host->broadcast(6511, "beacon");
        host->broadcast(6511, "beacon");
        host->send({"127.0.0.1", 6511}, "end");
        std::vector<std::string> heard;
        eventually([&] {
            for (const NetworkEvent& event : network->poll()) heard.push_back(event.data);
            return heard.size() >= 3;
        });
        return heard;
    }

    std::unique_ptr<Network> network = make_network();
    std::map<SocketId, std::string> streams;
};

TEST_F(Sockets, ADatagramArrivesWholeEvenAfterOthersWereRefused) {
    const auto a = network->open_udp({"", 7001});
    const auto b = network->open_udp({"", 7002});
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
    auto tcp = network->listen({"", 7001});
    const auto other_copy = make_network();
    EXPECT_FALSE(other_copy->open_udp({"", 7001}));
    EXPECT_FALSE(other_copy->listen({"", 7001}));
    udp.reset();
    tcp.reset();
    EXPECT_TRUE(other_copy->open_udp({"", 7001}));
    EXPECT_TRUE(other_copy->listen({"", 7001}));
}

TEST_F(Sockets, AMachineHearsEachOfItsOwnBroadcastsOnceHoweverManyNetworksItIsOn) {
    EXPECT_THAT(beacons_heard(), ElementsAre("beacon", "beacon", "end"));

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
    served.reset();
    EXPECT_EQ(await(closed).socket, client->id());
    EXPECT_EQ(streams[client->id()], "answer");
    EXPECT_FALSE(client->send("more"));
}

/// A call from one of this machine's addresses, which the system has made by the time this is built.
class Call {
public:
    Call(const std::string& from, const Endpoint& to) : socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(to.port);
        inet_pton(AF_INET, to.address.c_str(), &remote.sin_addr);
        EXPECT_EQ(bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
        EXPECT_EQ(connect(socket_, reinterpret_cast<const sockaddr*>(&remote), sizeof remote), 0);
    }
    ~Call() { close(socket_); }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    int socket_;
};

TEST_F(Sockets, CallersOfAddressesKeptApartHoldUpNobodyElse) {
    const Endpoint master{"127.0.0.2", 7001};
    const auto listener = network->listen(master);
    // Fifty calls from each of two addresses and then one from a third, with the two kept apart or not.
    for (const bool apart : {true, false}) {
        SCOPED_TRACE(apart ? "kept apart" : "together");
        listener->keep_apart(apart ? std::vector<std::string>{"127.0.0.5", "127.0.0.9", "127.0.0.7"}
                                   : std::vector<std::string>{});
        std::vector<std::unique_ptr<Call>> calls;
        for (int i = 0; i < 100; ++i)
            calls.push_back(std::make_unique<Call>(i < 50 ? "127.0.0.5" : "127.0.0.7", master));
        calls.push_back(std::make_unique<Call>("127.0.0.6", master));
        std::vector<std::string> accepted;
        while (const auto caller = listener->accept()) accepted.push_back(caller->peer().address);
        ASSERT_EQ(accepted.size(), calls.size());
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), "127.0.0.5"), 50);
        EXPECT_EQ(accepted.front() == "127.0.0.6", apart);
        EXPECT_EQ(accepted.back() == "127.0.0.6", !apart);
    }
}

TEST_F(Sockets, AConnectionThatCannotBeMadeFailsAsAnEvent) {
    for (const char* address : {"127.0.0.2", "203.0.113.9", "no address"}) {
        network->connect({address, 7001});  // Given up at once, which must leave nothing behind.
        const auto connection = network->connect({address, 7001});
        EXPECT_EQ(await(connect_failed).socket, connection->id()) << address;
    }
}

}  // namespace
}  // namespace kestrelan::platform::desktop
