// Strangers who flood the master while an honest host and joiner, each behind a router, find each other through it.
#include <gmock/gmock.h>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

const std::string host_router = "203.0.113.1";

/// The addresses of the strangers; none stands behind a router.
std::string stranger(int number) {
    return "100." + std::to_string(64 + number / 250) + "." + std::to_string(number % 250) + ".1";
}

/// Sends UDP lines as if from many addresses and ports, as anyone can who forges the sender.
class Forger {
public:
    Forger(sim::Internet& internet, int addresses, std::string line) : line_(std::move(line)) {
        for (int i = 0; i < addresses; ++i) {
            networks_.push_back(internet.join(stranger(i)));
            for (std::uint16_t port = 1; port <= ports_per_address; ++port) {
                sockets_.push_back(networks_.back()->open_udp({"", std::uint16_t(20000 + port)}));
            }
        }
    }

    /// One frame's share of so many lines a second, each from the next sender in turn.
    void send(int per_second) {
        owed_ += per_second;
        for (; owed_ >= steps_per_second; owed_ -= steps_per_second) {
            sockets_[next_++ % sockets_.size()]->send(master_endpoint, line_);
        }
        for (auto& network : networks_) network->poll();
    }

private:
    static constexpr std::uint16_t ports_per_address = 16;

    std::string line_;
    std::vector<std::unique_ptr<platform::Network>> networks_;
    std::vector<std::unique_ptr<platform::UdpSocket>> sockets_;
    std::size_t next_ = 0;
    int owed_ = 0;
};

/// Holds as many connections to the master as it may from each of its addresses, and calls again a second after the
/// master hangs up, saying what it was made to say, or nothing.
class Hoarder {
public:
    Hoarder(sim::Internet& internet, int addresses, std::string request) : request_(std::move(request)) {
        for (int i = 0; i < addresses; ++i) {
            auto& address = addresses_.emplace_back(Address{internet.join(stranger(i))});
            address.calls.resize(calls_per_address);
        }
    }

    void call_again() {
        for (auto& address : addresses_) {
            for (const auto& event : address.network->poll()) {
                if (event.type != platform::NetworkEvent::Type::closed &&
                    event.type != platform::NetworkEvent::Type::connect_failed)
                    continue;
                for (auto& call : address.calls) {
                    if (call.connection && call.connection->id() == event.socket) call = {nullptr, frame_ + pause};
                }
            }
            for (auto& call : address.calls) {
                if (call.connection || frame_ < call.again_at) continue;
                call.connection = address.network->connect(master_endpoint);
                if (!request_.empty()) call.connection->send(request_);
                ++calls_made;
            }
        }
        ++frame_;
    }

    long calls_made = 0;

private:
    static constexpr int calls_per_address = 16;
    static constexpr int pause = steps_per_second;

    struct Call {
        std::unique_ptr<platform::TcpConnection> connection;
        long again_at = 0;
    };
    struct Address {
        std::unique_ptr<platform::Network> network;
        std::vector<Call> calls{};
    };

    std::string request_;
    std::vector<Address> addresses_;
    long frame_ = 0;
};

/// The host's and the joiner's homes, as the master sees them; each router lets in only what answers its own side.
struct Homes {
    Homes() {
        scene.internet.link = {.delay = 40ms, .jitter = 20ms};
        scene.internet.add_router({.address = host_router, .inside = "192.168.1."});
        scene.internet.add_router({.address = "192.0.2.1", .inside = "192.168.2."});
        scene.start_master();
    }

    /// Frames of the attack, which goes on while the honest play.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            attack();
            scene.run();
        }
    }
    bool run_until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) run(1);
        return done();
    }

    /// The host starts once the attack is in full swing; the joiner lists the games, and joins the host's.
    void host_and_join() {
        run(seconds(2));
        host = &scene.add_host("192.168.1.2");
        run(seconds(1));

        joiner.nubra.nubra_downloadServerList({.filters = {"kestrelan_100"}});
        listed = run_until([&] { return joiner.nubra.nubra_downloadlist() != nullptr; }, seconds(2)) &&
                 std::ranges::any_of(*joiner.nubra.nubra_downloadlist(),
                                     [](const net::ServerEntry& game) { return game.ip == host_router; });
        joiner.engine.zelt_clientStart(host_router, 0);
        // The joiner waits up to 2 s for the master's answer; the host hears of the joiner only through the master.
        greeted = run_until([&] { return joiner.greeted(); }, seconds(2));
    }

    Scene scene;
    std::function<void()> attack;
    Player* host = nullptr;
    Player& joiner = scene.add_player("192.168.2.2");
    bool listed = false;
    bool greeted = false;
};

TEST(MasterUnderAttack, ForgedConnectLinesDoNotCrowdOutTheJoinersOwn) {
    // A thousand and a bit fill the master's table of lines, which last 4 s; and ten times as many.
    for (const int per_second : {1'200, 12'000}) {
        SCOPED_TRACE(testing::Message() << per_second << " lines a second");
        Homes homes;
        Forger forger(homes.scene.internet, 320, "connect\n\0"s);
        homes.attack = [&] { forger.send(per_second); };
        homes.host_and_join();
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
    }
}

TEST(MasterUnderAttack, IdleConnectionsDoNotShutOutTheHonest) {
    // 57 addresses of 16 connections each once held all 900 places; and ten times as many.
    for (const int addresses : {57, 570}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Homes homes;
        Hoarder hoarder(homes.scene.internet, addresses, "");
        homes.attack = [&] { hoarder.call_again(); };
        homes.host_and_join();
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
        EXPECT_GE(hoarder.calls_made, addresses * 16 * 3);
    }
}

TEST(MasterUnderAttack, FalseRegistrationsDoNotShutOutTheHonest) {
    // 912 registrations once took all the places, those of list and connect requests too; and ten times as many.
    const auto registration = registration_block({"kestrelan_100", "Not a game", "", "7000", "", "", "", "7000"});
    for (const int addresses : {57, 570}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Homes homes;
        Hoarder hoarder(homes.scene.internet, addresses, registration);
        homes.attack = [&] { hoarder.call_again(); };
        homes.host_and_join();
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
        EXPECT_GE(hoarder.calls_made, addresses * 16);
    }
}

}  // namespace
}  // namespace kestrelan::online
