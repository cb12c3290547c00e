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

/// Anyone can forge a UDP line, so a full table makes room by forgetting its oldest line: a joiner repeats its own
/// until it is answered, and the newest lines are the ones that a waiting request can still use.
class Sightings {
public:
    void add(const Endpoint& sender, Time now);
    /// The port of the address's newest sighting, which is thereby used up.
    std::optional<std::uint16_t> claim(const std::string& address);
    void expire(Time now);

    std::size_t size() const { return by_age_.size(); }

private:
    struct Sighting {
        Endpoint sender;
        Time when;
    };
    using Age = std::uint64_t;  // Counts up with every line, so that the oldest comes first.

    void forget(std::map<Age, Sighting>::iterator sighting);
    void forget_oldest_of(const std::string& address);

    std::map<Age, Sighting> by_age_;
    std::multimap<std::string, Age> by_address_;
    Age lines_ = 0;
};

}  // namespace kestrelan::master
