// Players, a master server and bare sockets on one simulated network.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "master/server.hpp"
#include "net/engine.hpp"
#include "online/mapping/upnp.hpp"
#include "online/nubra.hpp"
#include "sim/network.hpp"
#include "sim/stage.hpp"

namespace kestrelan::online {

inline const Endpoint master_endpoint{"198.51.100.1", 6510};
inline constexpr std::uint16_t hosted_port = 7000;

/// The settings of the game, with the master above.
net::Config online_config();

/// The sync layer and the online layer on a device, put together as in the game.
struct Player {
    Player(std::unique_ptr<platform::Network> network, const net::Config& config, const sim::DeviceSetup& setup = {});
    ~Player();

    bool logged(std::string_view text) { return stage.device.system().logged(text); }
    bool greeted() const { return engine.zelt_clientIsConnected(); }

    sim::Stage stage;
    net::Engine engine;
    Nubra nubra{stage.world, engine};
    UpnpMapping mapping{stage.world, engine};
};

/// Stands in for the master, a game or a stranger: it says only what the test makes it say.
struct Puppet {
    Puppet(std::unique_ptr<platform::Network> network, std::uint16_t port);

    void call(const Endpoint& to, std::string_view bytes);
    void poll();

    struct Stream {
        std::unique_ptr<platform::TcpConnection> connection;
        std::string heard{};
        bool closed = false;
    };

    std::unique_ptr<platform::Network> network;
    std::unique_ptr<platform::UdpSocket> udp;
    std::unique_ptr<platform::TcpListener> listener;
    std::deque<Stream> streams;  // Accepted and made, in order.
    std::vector<std::string> datagrams;
    std::vector<Endpoint> senders;  // Of each datagram.
};

class Scene {
public:
    explicit Scene(std::uint64_t seed = 1) : internet(seed), seed_(seed) {}

    Player& add_player(const std::string& address, const net::Config& config = online_config(),
                       platform::SystemType system = platform::SystemType::gnu_linux);
    /// A player who has started a server on `hosted_port`.
    Player& add_host(const std::string& address, const net::Config& config = online_config());
    Puppet& add_puppet(const Endpoint& at);
    /// On a machine that lets it open so many files.
    void start_master(std::size_t open_files = net::tables::master::usual_open_files);

    void run(int frames = 1);
    /// False when it has not come true within so many frames.
    bool run_until(const std::function<bool()>& done, int frames);

    sim::Internet internet;

private:
    std::uint64_t seed_;
    std::unique_ptr<platform::Network> master_network_;
    std::optional<master::Server> master_;
    std::deque<Player> players_;
    std::deque<Puppet> puppets_;
};

constexpr int seconds(int count) {
    return count * steps_per_second;
}

}  // namespace kestrelan::online
