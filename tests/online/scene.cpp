/*
 * Builds the players, the master and the bare sockets of a test and moves them on together, on one
 * thread. A frame first advances the network, then steps the players, the master and the puppets
 * in that order. The master takes its time from the frame count, so no real clock is involved in
 * serving it.
 */
#include "scene.hpp"

#include "net/zelt.hpp"

namespace kestrelan::online {
namespace {

/// Passes network events on as the online lobby does.
class Lobby final : public runtime::Object {
public:
    Lobby(runtime::World& world, Nubra& nubra) : Object(world), nubra_(nubra) { hears_network = true; }

    void network_event(const platform::NetworkEvent& event) override { nubra_.nubra_downloadNetworking(event); }

private:
    Nubra& nubra_;
};

}  // namespace

net::Config online_config() {
    return {.nubra_master_ip = master_endpoint.address};
}

Player::Player(std::unique_ptr<platform::Network> network, const net::Config& config, const sim::DeviceSetup& setup)
    : stage(setup, std::move(network)), engine(stage.world, config) {
    engine.attach(nubra);
    engine.attach(mapping);
    stage.world.create<net::zelt>({}, engine);
    stage.world.create<Lobby>({}, nubra);
    stage.world.start(Room::rm_main_menu);
}

Player::~Player() {
    // The world's objects refer to the engine and to nubra, which are destroyed before the stage,
    // so they have to go first.
    stage.world.clear();
}

// One port serves both UDP and TCP. A socket can come out null, as udp does when the port is
// taken.
Puppet::Puppet(std::unique_ptr<platform::Network> own_network, std::uint16_t port)
    : network(std::move(own_network)), udp(network->open_udp({"", port})), listener(network->listen({"", port})) {}

void Puppet::call(const Endpoint& to, std::string_view bytes) {
    streams.push_back({network->connect(to)});
    streams.back().connection->send(bytes);
}

void Puppet::poll() {
    using enum platform::NetworkEvent::Type;
    while (auto connection = listener ? listener->accept() : nullptr) streams.push_back({std::move(connection)});
    for (auto& event : network->poll()) {
        if (event.type == datagram) {
            datagrams.push_back(event.data);
            senders.push_back(event.from);
        }
        for (auto& stream : streams) {
            if (!stream.connection || stream.connection->id() != event.socket) continue;
            stream.heard += event.data;
            stream.closed = event.type == closed;
        }
    }
}

Player& Scene::add_player(const std::string& address, const net::Config& config, platform::SystemType system) {
    // Gives every player its own seed: in a scene with seed 2 the first gets 200 and the second
    // 201. Scenes stay apart up to a hundred players.
    const sim::DeviceSetup setup{.seed = seed_ * 100 + players_.size(), .system = system};
    return players_.emplace_back(internet.join(address), config, setup);
}

Player& Scene::add_host(const std::string& address, const net::Config& config) {
    auto& host = add_player(address, config);
    host.engine.zelt_serverStart(hosted_port, 1);
    return host;
}

Puppet& Scene::add_puppet(const Endpoint& at) {
    return puppets_.emplace_back(internet.join(at.address), at.port);
}

void Scene::start_master(std::size_t open_files) {
    master_network_ = internet.join(master_endpoint.address);
    master_.emplace(*master_network_, master_endpoint, open_files);
}

void Scene::run(int frames) {
    for (int i = 0; i < frames; ++i) {
        internet.advance();
        for (auto& player : players_) player.stage.run();
        // Multiplied before it is divided, so that parts of a second are kept: steps_per_second
        // frames make 1000.
        if (master_) master_->serve(master::Time(internet.frame() * 1000 / steps_per_second));
        for (auto& puppet : puppets_) puppet.poll();
    }
}

bool Scene::run_until(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) run();
    return done();
}

}  // namespace kestrelan::online
