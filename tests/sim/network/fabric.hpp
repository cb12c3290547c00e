// What lies between the simulated sockets: machines, routers and the datagrams on their way.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/random.hpp"
#include "sim/network.hpp"

namespace kestrelan::sim {

class Listener;

/// Where the datagrams for a bound port are put.
struct Mailbox {
    platform::SocketId socket;
    std::vector<platform::NetworkEvent>* events;
};

struct Machine {
    std::string address;
    std::map<std::uint16_t, Mailbox> udp_ports{};
    std::map<std::uint16_t, Listener*> tcp_ports{};
    std::uint16_t last_free_port = 0;
    long dark_until = 0;
    Traffic sent{};
};

class Fabric {
public:
    /// Where a new TCP connection ends, and from which address it seems to come there.
    struct Route {
        Machine* machine;  // Null when none can be reached.
        std::string seen_as;
    };

    Fabric(const Internet& settings, std::uint64_t seed) : settings_(settings), random_(seed) {}

    /// Made when first named.
    Machine& machine(const std::string& address);
    void add_router(const RouterSetup& setup) { routers_.emplace_back(setup); }

    long now() const { return now_; }
    long frame_after(std::chrono::milliseconds duration) const;
    void advance();

    void black_out_until(long frame) { dark_until_ = frame; }
    bool cut_off(const Machine& one, const Machine& other) const;

    void send(Machine& sender, Datagram datagram);
    void forge(Datagram datagram) { travel(std::move(datagram)); }
    Route route(Machine& from, const std::string& to);
    /// The frame in which a stream's bytes arrive when they are sent now.
    long stream_arrival(const Machine& from, const Machine& to) const;
    runtime::Random& random() { return random_; }
    /// Of each listener, or none for no bound.
    int accepts_per_frame() const;

private:
    void broadcast(Machine& sender, Datagram datagram);
    void travel(Datagram datagram);
    void dispatch(Datagram datagram);
    void arrive(Datagram datagram);
    Machine* find_machine(const std::string& address);
    /// The router that stands between an address behind it and another that is not.
    Router* router_between(const std::string& inner, const std::string& outer);

    const Internet& settings_;
    runtime::Random random_;
    std::deque<Machine> machines_;
    std::unordered_map<std::string, Machine*> by_address_;  // Of `machines_`, for a crowd of thousands.
    std::vector<Router> routers_;
    std::multimap<long, Datagram> on_the_way_;  // By frame of arrival.
    long now_ = 0;
    long dark_until_ = 0;
};

}  // namespace kestrelan::sim
