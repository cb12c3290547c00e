// The soak's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "sim/network.hpp"

namespace kestrelan::soak {

// Printed as it stands when the arguments are refused, so a change to the names in set_switch() or
// set_number() has to be repeated here by hand.
inline constexpr std::string_view usage = R"(usage: soak --seed S --games N [options]
Plays the games of the seeds S, S + 1 ... between two simulated devices, and audits each of them.

  --loss P, --duplicate P   per cent of the datagrams
  --delay MS, --jitter MS   of each trip
  --deck-present            the joiner has the deck already, and downloads nothing
  --calm                    no blackouts, no dropping out, no drifting frames
  --jobs N                  games at a time; by default one for each core
  --log                     print what both devices log, to follow one seed
)";

struct Options {
    std::uint64_t seed = 1;
    int games = 1;
    // Loss and duplication are shares from 0 to 1 here: --loss 5 is stored as 0.05.
    sim::Link link{};
    bool deck_present = false;
    bool calm = false;
    // parse_options() replaces this with the number of cores before it reads --jobs.
    int jobs = 1;
    bool log = false;
};

/// Empty for an argument that makes no sense.
std::optional<Options> parse_options(std::span<char* const> arguments);

}  // namespace kestrelan::soak
