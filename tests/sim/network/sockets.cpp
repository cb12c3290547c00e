#include "sim/network/sockets.hpp"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

namespace kestrelan::sim {

using platform::NetworkEvent;
using platform::SocketId;

class Connection;

/// One program's view of the network; its sockets enter and leave these lists themselves.
class Adapter final : public platform::Network {
public:
    Adapter(Fabric& fabric, Machine& machine) : fabric(fabric), machine(machine) {}

    std::unique_ptr<platform::UdpSocket> open_udp(const Endpoint& local) override;
    std::unique_ptr<platform::TcpConnection> connect(const Endpoint& to) override;
    std::unique_ptr<platform::TcpListener> listen(const Endpoint& local) override;
    using Network::poll;
    void poll(std::vector<NetworkEvent>& into) override;

    SocketId new_id() { return SocketId{++last_id_}; }

    Fabric& fabric;
    Machine& machine;
    std::vector<NetworkEvent> events;
    std::vector<Connection*> connections;

private:
    bool can_bind(const std::string& address) const;
    std::uint16_t free_port();

    std::uint32_t last_id_ = 0;
};

class Udp final : public platform::UdpSocket {
public:
    Udp(Adapter& adapter, std::uint16_t port) : adapter_(adapter), id_(adapter.new_id()), port_(port) {
        adapter_.machine.udp_ports[port_] = {id_, &adapter_.events};
    }
    ~Udp() override {
        adapter_.machine.udp_ports.erase(port_);
        std::erase_if(adapter_.events, [this](const NetworkEvent& event) { return event.socket == id_; });
    }

    SocketId id() const override { return id_; }
    void send(const Endpoint& to, std::string_view datagram) override {
        adapter_.fabric.send(adapter_.machine, {{adapter_.machine.address, port_}, to, std::string(datagram)});
    }
    void broadcast(std::uint16_t port, std::string_view datagram) override {
        send({broadcast_address, port}, datagram);
    }

private:
    Adapter& adapter_;
    SocketId id_;
    std::uint16_t port_;
};

/// One direction of a TCP connection.
struct Pipe {
    struct Segment {
        long due;
        std::string bytes;
    };

    std::deque<Segment> segments;
    std::optional<long> closed_in;  // The frame in which the reader may learn of it.
};

/// When a connection opens, which both ends see: later each time that the caller's first packet finds the listener's
/// queue full, and is sent again after twice as long as the last time, a second at first.
struct Handshake {
    long opens_in = 0;
    std::chrono::milliseconds next_try = std::chrono::seconds(1);
};

/// One end of a TCP connection; without a far machine it has been refused.
struct Line {
    Endpoint peer;
    Machine* far = nullptr;
    std::shared_ptr<Handshake> handshake = std::make_shared<Handshake>();
    std::shared_ptr<Pipe> in = std::make_shared<Pipe>();
    std::shared_ptr<Pipe> out = std::make_shared<Pipe>();
};

class Connection final : public platform::TcpConnection {
public:
    enum class State { connecting, open, over };

    Connection(Adapter& adapter, Line line, State state)
        : adapter_(adapter), id_(adapter.new_id()), line_(std::move(line)), state_(state) {
        adapter_.connections.push_back(this);
    }
    ~Connection() override {
        std::erase(adapter_.connections, this);
        if (line_.far) line_.out->closed_in = arrival();
    }

    SocketId id() const override { return id_; }
    const Endpoint& peer() const override { return line_.peer; }
    using TcpConnection::send;
    bool send(std::string_view bytes) override {
        if (state_ == State::over) return false;
        if (line_.far) line_.out->segments.push_back({arrival(), std::string(bytes)});
        return true;
    }

    void poll() {
        if (state_ == State::over) return;
        if (!line_.far) return change_to(State::over, NetworkEvent::Type::connect_failed);
        if (!due(line_.handshake->opens_in) || adapter_.fabric.cut_off(adapter_.machine, *line_.far)) return;

        if (state_ == State::connecting) change_to(State::open, NetworkEvent::Type::connected);
        receive();
        const auto& closed_in = line_.in->closed_in;
        if (closed_in && due(*closed_in) && line_.in->segments.empty()) {
            change_to(State::over, NetworkEvent::Type::closed);
        }
    }

private:
    bool due(long frame) const { return frame <= adapter_.fabric.now(); }
    long arrival() const { return adapter_.fabric.stream_arrival(adapter_.machine, *line_.far); }

    void change_to(State state, NetworkEvent::Type event) {
        state_ = state;
        adapter_.events.push_back({event, id_, line_.peer});
    }

    /// Runs together what has arrived, and cuts it up anew.
    void receive() {
        std::string bytes;
        for (auto& segments = line_.in->segments; !segments.empty() && due(segments.front().due);) {
            bytes += segments.front().bytes;
            segments.pop_front();
        }
        for (std::string_view rest = bytes; !rest.empty();) {
            const auto piece = rest.substr(0, std::size_t(adapter_.fabric.random().whole(1, int(rest.size()))));
            adapter_.events.push_back({NetworkEvent::Type::stream_data, id_, line_.peer, std::string(piece)});
            rest.remove_prefix(piece.size());
        }
    }

    Adapter& adapter_;
    SocketId id_;
    Line line_;
    State state_;
};

/// Callers wait in a queue of the depth that the desktop's listener asks for, and those of addresses kept apart in a
/// queue of their own; taken as the desktop's are, the quiet queue first and again after some crowded callers.
class Listener final : public platform::TcpListener {
public:
    Listener(Adapter& adapter, std::uint16_t port) : adapter_(adapter), id_(adapter.new_id()), port_(port) {
        adapter_.machine.tcp_ports[port_] = this;
    }
    ~Listener() override {
        adapter_.machine.tcp_ports.erase(port_);
        for (const auto* lines : {&callers_, &quiet_, &crowded_}) {
            for (const auto& line : *lines) line.out->closed_in = adapter_.fabric.now();
        }
    }

    SocketId id() const override { return id_; }
    std::unique_ptr<platform::TcpConnection> accept() override {
        settle();
        const int most = adapter_.fabric.accepts_per_frame();
        if (most > 0 && accepted_in_frame_ >= most) return nullptr;
        auto& queue = !quiet_.empty() && (crowded_since_quiet_ == 0 || crowded_.empty()) ? quiet_ : crowded_;
        if (queue.empty()) return nullptr;
        crowded_since_quiet_ = &queue == &quiet_ ? 0 : (crowded_since_quiet_ + 1) % crowded_between_quiet;
        ++accepted_in_frame_;
        auto connection = std::make_unique<Connection>(adapter_, std::move(queue.front()), Connection::State::open);
        queue.pop_front();
        return connection;
    }

    void keep_apart(const std::vector<std::string>& addresses) override {
        apart_ = {addresses.begin(), addresses.end()};
        while (apart_.size() > platform::max_kept_apart) apart_.erase(std::prev(apart_.end()));
    }

    void call(Line line) {
        callers_.push_back(std::move(line));
        unsettled_ = true;
    }

private:
    static constexpr std::size_t quiet_depth = 512;
    static constexpr std::size_t crowded_depth = 4 * 4096;
    static constexpr int crowded_between_quiet = 32;

    /// Queues those that have arrived where there is room for them; the others try again later.
    void settle() {
        const long now = adapter_.fabric.now();
        if (now == frame_ && !std::exchange(unsettled_, false)) return;
        if (now != frame_) frame_ = now, accepted_in_frame_ = 0;
        // Without a bound on accepting, a program takes each caller as it comes, and no queue grows.
        const bool bounded = adapter_.fabric.accepts_per_frame() > 0;
        std::deque<Line> on_the_way;
        for (auto& line : callers_) {
            if (line.in->closed_in) continue;  // A caller that gives up before it got through sends no more.
            if (line.handshake->opens_in > now || adapter_.fabric.cut_off(adapter_.machine, *line.far)) {
                on_the_way.push_back(std::move(line));
                continue;
            }
            const bool apart = apart_.contains(line.peer.address);
            auto& queue = apart ? crowded_ : quiet_;
            if (!bounded || queue.size() < (apart ? crowded_depth : quiet_depth)) {
                queue.push_back(std::move(line));
                continue;
            }
            auto& handshake = *line.handshake;
            handshake.opens_in = adapter_.fabric.frame_after(handshake.next_try);
            handshake.next_try *= 2;
            on_the_way.push_back(std::move(line));
        }
        callers_ = std::move(on_the_way);
    }

    Adapter& adapter_;
    SocketId id_;
    std::uint16_t port_;
    std::deque<Line> callers_;  // Whose first packet is on its way.
    bool unsettled_ = false;
    std::deque<Line> quiet_;
    std::deque<Line> crowded_;
    std::set<std::string> apart_;
    int crowded_since_quiet_ = 0;
    long frame_ = -1;
    int accepted_in_frame_ = 0;
};

std::unique_ptr<platform::UdpSocket> Adapter::open_udp(const Endpoint& local) {
    if (!can_bind(local.address) || machine.udp_ports.contains(local.port)) return nullptr;
    return std::make_unique<Udp>(*this, local.port ? local.port : free_port());
}

std::unique_ptr<platform::TcpConnection> Adapter::connect(const Endpoint& to) {
    Line line{to};
    const auto route = fabric.route(machine, to.address);
    if (route.machine && route.machine->tcp_ports.contains(to.port)) {
        line.far = route.machine;
        line.handshake->opens_in = fabric.stream_arrival(machine, *route.machine);
        route.machine->tcp_ports[to.port]->call(
            {{route.seen_as, free_port()}, &machine, line.handshake, line.out, line.in});
    }
    return std::make_unique<Connection>(*this, std::move(line), Connection::State::connecting);
}

std::unique_ptr<platform::TcpListener> Adapter::listen(const Endpoint& local) {
    if (!can_bind(local.address) || machine.tcp_ports.contains(local.port)) return nullptr;
    return std::make_unique<Listener>(*this, local.port ? local.port : free_port());
}

void Adapter::poll(std::vector<NetworkEvent>& into) {
    for (auto* connection : connections) connection->poll();
    if (into.empty()) {
        into.swap(events);  // What the caller has room for is kept for what arrives next.
    } else {
        std::ranges::move(events, std::back_inserter(into));
        events.clear();
    }
}

bool Adapter::can_bind(const std::string& address) const {
    return address.empty() || address == machine.address || address.starts_with("127.");
}

std::uint16_t Adapter::free_port() {
    constexpr std::uint16_t first = 50000;
    constexpr std::uint16_t last = 65535;
    auto& port = machine.last_free_port;
    do {
        port = port >= first && port < last ? std::uint16_t(port + 1) : first;
    } while (machine.udp_ports.contains(port) || machine.tcp_ports.contains(port));
    return port;
}

std::unique_ptr<platform::Network> make_adapter(Fabric& fabric, Machine& machine) {
    return std::make_unique<Adapter>(fabric, machine);
}

}  // namespace kestrelan::sim
