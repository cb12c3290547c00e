/*
 * Remembers the outer port used for each pair of inner socket and destination, and never forgets
 * one. `let_out` adds these mappings, and `let_in` reads them backwards.
 */
#include "sim/network/router.hpp"

namespace kestrelan::sim {

Endpoint Router::let_out(const Endpoint& from, const Endpoint& to, runtime::Random& random) {
    for (const auto& mapping : mappings_) {
        if (mapping.remote == to && mapping.inner == from) return {address(), mapping.outer_port};
    }
    // The search keeps an outer port unique for one destination, so that an answer has one inner
    // socket; towards different destinations the same port may serve several.
    auto port = choose_port(from, random);
    while (let_in(to, port)) ++port;  // Taken by a neighbour that talks to the same destination.
    mappings_.push_back({from, to, port});
    return {address(), port};
}

std::optional<Endpoint> Router::let_in(const Endpoint& from, std::uint16_t outer_port) const {
    for (const auto& mapping : mappings_) {
        if (mapping.outer_port == outer_port && mapping.remote == from) return mapping.inner;
    }
    return std::nullopt;
}

std::uint16_t Router::choose_port(const Endpoint& from, runtime::Random& random) const {
    switch (setup_.ports) {
        case PortChoice::preserving: return from.port;
        // Counts the mappings: with `first_port` 40000 and three of them, 40003.
        case PortChoice::next_port: return std::uint16_t(setup_.first_port + mappings_.size());
        case PortChoice::within_range: return std::uint16_t(random.whole(setup_.first_port, setup_.last_port));
        case PortChoice::hopeless: break;
    }
    return std::uint16_t(random.whole(1024, 65535));
}

}  // namespace kestrelan::sim
