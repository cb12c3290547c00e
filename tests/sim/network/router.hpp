// A simulated home router: it translates addresses, and lets in only what answers something sent out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/network.hpp"
#include "runtime/random.hpp"

namespace kestrelan::sim {

/// The outer port that a socket gets for each new destination.
enum class PortChoice {
    preserving,    // Its own.
    next_port,     // `first_port`, then one more each time.
    within_range,  // Any from `first_port` to `last_port`.
    hopeless,      // Any at all.
};

struct RouterSetup {
    std::string address;  // The public one.
    std::string inside;   // How the addresses behind it begin: "192.168.1.".
    PortChoice ports = PortChoice::preserving;
    std::uint16_t first_port = 40000;
    std::uint16_t last_port = 40300;
};

class Router {
public:
    explicit Router(RouterSetup setup) : setup_(std::move(setup)) {}

    const std::string& address() const { return setup_.address; }
    bool shields(const std::string& address) const { return address.starts_with(setup_.inside); }

    /// The sender as the destination will see it.
    Endpoint let_out(const Endpoint& from, const Endpoint& to, runtime::Random& random);
    /// The socket that has sent to `from` through this outer port, if one has.
    std::optional<Endpoint> let_in(const Endpoint& from, std::uint16_t outer_port) const;

private:
    struct Mapping {
        Endpoint inner;
        Endpoint remote;
        std::uint16_t outer_port;
    };

    std::uint16_t choose_port(const Endpoint& from, runtime::Random& random) const;

    RouterSetup setup_;
    std::vector<Mapping> mappings_;
};

}  // namespace kestrelan::sim
