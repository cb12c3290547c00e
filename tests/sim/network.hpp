// The simulated network: devices, routers and bad weather, all decided by one seed.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/network.hpp"
#include "sim/network/router.hpp"

namespace kestrelan::sim {

/// What every trip between two machines goes through. A TCP stream suffers only the delay.
struct Link {
    double loss = 0;  // Probabilities.
    double duplication = 0;
    std::chrono::milliseconds delay{};   // One way.
    std::chrono::milliseconds jitter{};  // Each copy comes up to this much sooner or later.
};

/// As its sender sent it; a broadcast is addressed to `broadcast_address`.
struct Datagram {
    Endpoint from;
    Endpoint to;
    std::string data;
};

inline constexpr const char* broadcast_address = "255.255.255.255";

/// What was sent by UDP, whether or not it arrived.
struct Traffic {
    long datagrams = 0;
    long bytes = 0;
};

class Fabric;

/// Must outlive the networks that it hands out. Without delay, what one device sends is there at the other's next poll.
class Internet {
public:
    explicit Internet(std::uint64_t seed = 1);
    ~Internet();

    /// A program on the machine of this address; two on one machine share its ports. Addresses that differ only in
    /// their last number are one local network.
    std::unique_ptr<platform::Network> join(const std::string& address);
    void add_router(const RouterSetup& setup);

    /// Call once a frame.
    void advance();
    long frame() const;

    /// Cuts one machine off, or all of them: datagrams are lost and streams stall.
    void black_out(const std::string& address, std::chrono::milliseconds duration);
    void black_out(std::chrono::milliseconds duration);

    Traffic sent_by(const std::string& address) const;
    /// Sends a datagram from wherever it claims to come, as anyone can on a network that does not check the source;
    /// from the open internet, so that no router stands in its way out.
    void forge(Datagram datagram);

    Link link;
    /// The most callers that a listener hands its program in a second, as a program that spends time on each could
    /// take no more: the rest wait in its queues, or are lost when those are full. None for no bound.
    int accepts_a_second = 0;
    /// Sees every datagram as it is sent; true drops it.
    std::function<bool(const Datagram&)> intercept;

private:
    std::unique_ptr<Fabric> fabric_;
};

}  // namespace kestrelan::sim
