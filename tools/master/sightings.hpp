// The public endpoints from which UDP lines came, kept until the TCP request of the same address claims them.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/network.hpp"

namespace kestrelan::master {

/// Since the master started.
using Time = std::chrono::milliseconds;

class Sightings {
public:
    void add(const Endpoint& sender, Time now);
    /// The port of the address's newest sighting, which is thereby used up.
    std::optional<std::uint16_t> claim(const std::string& address);
    void expire(Time now);

private:
    struct Sighting {
        std::uint16_t port;
        Time when;
    };

    std::multimap<std::string, Sighting> by_address_;
};

}  // namespace kestrelan::master
