// How often each address has called the master lately: what a full table weighs when it must turn someone away.
#pragma once

#include <string>
#include <unordered_map>

#include "master/sightings.hpp"

namespace kestrelan::master {

/// The calls of an address, each counting less the longer ago it was, as one number that needs no updating as time
/// passes: of two addresses, the one with the larger number has called more lately, and one more than the other
/// means twice as much.
using Busyness = double;

class Crowd {
public:
    /// Counts a new connection from the address, and answers how busy the address has been.
    Busyness call(const std::string& address, Time now);

    std::size_t size() const { return busyness_.size(); }

private:
    /// Keeps those that called most lately, when too many addresses have called.
    void forget_the_quiet(Time now);

    std::unordered_map<std::string, Busyness> busyness_;
};

}  // namespace kestrelan::master
