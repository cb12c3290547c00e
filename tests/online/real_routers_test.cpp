/*
 * Plays a host and a joiner over the Linux kernel's own routing and address translation: each
 * machine is a network namespace, and a bridge stands between them as the internet. One thread
 * plays everybody and moves from namespace to namespace, so it has to be in the right one whenever
 * a socket is opened. A test lays the bridge, starts the master on it, waits until that listens,
 * and only then cables the homes. After that run_until steps both players in real time.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/desktop/network.hpp"
#include "scene.hpp"
#include "sim/master_program.hpp"
#include "sim/private_network.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;

/// A socket belongs to the namespace that the test was in when it was opened.
class NetworkNamespace {
public:
    /// Makes a new one, and enters it.
    NetworkNamespace() {
        EXPECT_TRUE(sim::enter_private_network());
        // The open descriptor keeps the namespace alive after the thread has moved on. /proc/self
        // stands for the main thread, while setns moves only the calling one, so all of this has
        // to happen on the main thread.
        descriptor_ = open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC);
    }
    ~NetworkNamespace() { close(descriptor_); }

    void enter() const { ASSERT_EQ(setns(descriptor_, CLONE_NEWNET), 0); }
    void run(const std::string& script) const {
        enter();
        ASSERT_EQ(std::system(("set -e\n" + script).c_str()), 0) << script;
    }
    std::string path() const { return "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(descriptor_); }

private:
    int descriptor_;
};

/// A player at 192.168.1.2 behind a masquerading router that, like any at home, drops what comes unasked; except, when
/// the router forwards a port, what comes to that port.
class Home {
public:
    Home(const NetworkNamespace& internet, const std::string& public_address, const std::string& cable,
         std::uint16_t forwarded = 0) {
        internet.run("ip link add " + cable + " up master backbone type veth peer name outer netns " + router_.path());
        // Masquerading gives what leaves by outer the public address. The input chain drops what
        // belongs to no known connection; without it the router could answer a stray datagram with
        // an ICMP error and remember it as a connection, which might take the port that the
        // player's own datagrams would have kept.
        router_.run("ip link add inner up type veth peer name eth netns " + device_.path() + "\n" + "ip address add " +
                    public_address + "/24 dev outer" + R"(
            ip link set outer up
            ip address add 192.168.1.1/24 dev inner
            echo 1 >/proc/sys/net/ipv4/ip_forward
            nft 'table ip home {
                chain out { type nat hook postrouting priority srcnat; oifname outer masquerade; }
                chain in { type filter hook input priority filter; iifname outer ct state new drop; }
            }')");
        if (forwarded != 0) {
            router_.run(
                "nft 'add chain ip home forward { type nat hook prerouting priority dstnat; }'\n"
                "nft add rule ip home forward iifname outer udp dport " +
                std::to_string(forwarded) + " dnat to 192.168.1.2");
        }
        device_.run("ip link set eth up; ip address add 192.168.1.2/24 dev eth; ip route add default via 192.168.1.1");
    }

    /// Whatever sockets the player opens next are this home's.
    Player& player() {
        device_.enter();
        return player_;
    }

private:
    // The order counts: each namespace is entered as it is made, so the thread is in the device's
    // when the player and its network are built.
    NetworkNamespace router_;
    NetworkNamespace device_;
    Player player_{platform::desktop::make_network(), online_config()};
};

// Gives up after ten seconds' worth of frames. The condition is tested before each frame and once
// more at the end, so one that has effects must bear a further call after it has come true.
bool run_until(Home& one, Home& other, const std::function<bool()>& done) {
    for (int frame = 0; frame < seconds(10) && !done(); ++frame) {
        one.player().stage.run();
        other.player().stage.run();
        std::this_thread::sleep_for(1000ms / steps_per_second);
    }
    return done();
}

/// Many addresses on one machine of the internet, each of which punches at the host from a new port every time.
class Flood {
public:
    Flood(const NetworkNamespace& internet, int addresses) {
        internet.run("ip link add to_flood up master backbone type veth peer name eth netns " + machine_.path());
        machine_.run("ip link set eth up; for i in $(seq 100 " + std::to_string(99 + addresses) +
                     "); do ip address add 198.51.100.$i/24 dev eth; done");
        for (int i = 0; i < addresses; ++i) addresses_.push_back("198.51.100." + std::to_string(100 + i));
    }

    /// One punch from each address.
    void punch(const Endpoint& host) {
        machine_.enter();
        sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(host.port), .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, host.address.c_str(), &to.sin_addr);
        for (const std::string& address : addresses_) {
            // A fresh socket bound to port 0 gets a port of the kernel's choice. Binding it to the
            // address makes that the sender, where the kernel would otherwise choose the address
            // itself.
            const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
            sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
            inet_pton(AF_INET, address.c_str(), &from.sin_addr);
            if (bind(socket, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0) {
                sendto(socket, "\xFD", 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
                ++punches;
            }
            close(socket);
        }
    }

    long punches = 0;

private:
    NetworkNamespace machine_;
    std::vector<std::string> addresses_;
};

using RealRouters = sim::InPrivateNetwork;

TEST_F(RealRouters, AJoinerListsTheGameAndIsGreeted) {
    const NetworkNamespace internet;
    internet.run("ip link add backbone up type bridge; ip address add 198.51.100.1/24 dev backbone");
    const sim::MasterProgram master(master_endpoint.address);
    internet.run("timeout 10 sh -c 'until ss -Hltn | grep -q :6510; do sleep 0.05; done'");
    Home host(internet, "198.51.100.2", "to_host");
    Home joiner(internet, "198.51.100.3", "to_joiner");

    ASSERT_TRUE(host.player().engine.zelt_serverStart(hosted_port, 1));
    host.player().engine.zelt_setData(2, "Den");

    auto& nubra = joiner.player().nubra;
    joiner.player().nubra.nubra_downloadServerList();
    ASSERT_TRUE(run_until(host, joiner, [&] {
        const auto* list = nubra.nubra_downloadlist();
        // Null means that no answer has come, so wait on; an empty list means that the master
        // answered without the game, so ask again.
        if (!list || !list->empty()) return list != nullptr;
        joiner.player().nubra.nubra_downloadServerList();  // The registration was still on its way.
        return false;
    }));
    const auto game = nubra.nubra_downloadlist()->front();
    EXPECT_EQ(game.ip, "198.51.100.2");
    EXPECT_EQ(game.data(2), "Den");

    ASSERT_TRUE(joiner.player().engine.zelt_clientStart(game.ip, 0));
    EXPECT_TRUE(run_until(host, joiner, [&] { return joiner.player().greeted(); }));
    EXPECT_THAT(host.player().engine.zelt_getPlayers(), testing::SizeIs(2));
}

TEST_F(RealRouters, AnAnnouncedJoinerGetsInWhileFortyAddressesFloodTheHostWithPunches) {
    const NetworkNamespace internet;
    internet.run("ip link add backbone up type bridge; ip address add 198.51.100.1/24 dev backbone");
    const sim::MasterProgram master(master_endpoint.address);
    internet.run("timeout 10 sh -c 'until ss -Hltn | grep -q :6510; do sleep 0.05; done'");
    // The forwarded port lets the flood in: without it the router would drop the punches and the
    // game would see none.
    Home host(internet, "198.51.100.2", "to_host", hosted_port);
    Home joiner(internet, "198.51.100.3", "to_joiner");
    Flood flood(internet, 40);
    const Endpoint game{"198.51.100.2", hosted_port};

    ASSERT_TRUE(host.player().engine.zelt_serverStart(hosted_port, 1));
    const auto flooding = [&](const std::function<bool()>& done) {
        return run_until(host, joiner, [&] {
            flood.punch(game);
            return done();
        });
    };
    auto& nubra = joiner.player().nubra;
    nubra.nubra_downloadServerList();
    ASSERT_TRUE(flooding([&] {
        const auto* list = nubra.nubra_downloadlist();
        if (!list || !list->empty()) return list != nullptr;
        // The punches have just moved the thread to the flooding machine, so this goes through
        // player() to be back in the joiner's namespace before it asks.
        joiner.player().nubra.nubra_downloadServerList();
        return false;
    }));
    // Counted from the first punch on: the join starts only after more than a second's worth of
    // them, with the host already under load.
    ASSERT_TRUE(flooding([&] { return flood.punches > 40 * seconds(1); }));

    ASSERT_TRUE(joiner.player().engine.zelt_clientStart(game.address, 0));
    EXPECT_TRUE(flooding([&] { return joiner.player().greeted(); }));
    EXPECT_THAT(host.player().engine.zelt_getPlayers(), testing::SizeIs(2));
}

}  // namespace
}  // namespace kestrelan::online
