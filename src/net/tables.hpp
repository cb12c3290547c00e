// The bounds of every table that outside traffic can fill, in one place: docs/online.md quotes them.
#pragma once

#include <chrono>
#include <cstddef>

#include "net/admission.hpp"

namespace kestrelan::net::tables {

using namespace std::chrono_literals;

// The host's punch layer.
namespace host {
/// Joiners whom the master has announced: each is punched at until it is listed or the timeout is up.
inline constexpr AdmissionLimits announced{.capacity = 256, .share = 8, .idle_lifetime = 0ms};
/// Endpoints that have punched and not yet answered: each is told for 3 s that it got through, and none is a candidate
/// player until it answers. One address may hold many, so that the one endpoint among a flood of forged ports that
/// punches again is still there when it does.
inline constexpr AdmissionLimits heard{.capacity = 1024, .share = 256, .idle_lifetime = 8s};
/// Endpoints of `heard` that have been told, and whose answer is awaited: they come at the rate of the notices, not of
/// a flood, so the one that answers is still there when it does.
inline constexpr AdmissionLimits notified{.capacity = 512, .share = 16, .idle_lifetime = 8s};
/// Of each address, the endpoints that it may add to `heard` in one step; the rest of a flood costs a look-up. Those
/// that punch again, as a joiner does every step, have a budget of their own, which a flood of ports each used once
/// can't spend: each address remembers the port last seen in each of so many slots.
inline constexpr AdmissionLimits arrivals{.capacity = 1024, .share = 1, .idle_lifetime = 1s};
inline constexpr int strangers_per_step = 4;
inline constexpr int repeaters_per_step = 8;
inline constexpr std::size_t remembered_ports = 1024;
/// Endpoints that have answered, on the player list; a seated player's place is kept.
inline constexpr AdmissionLimits listed{.capacity = 64, .share = 8, .idle_lifetime = 0ms};
/// Of each listed address, the SERVER_DATA answers of the last second.
inline constexpr AdmissionLimits data_answers{.capacity = 64, .share = 1, .idle_lifetime = 1s};
inline constexpr std::size_t data_answers_per_second = 4;
/// Datagrams of each kind in one step, each to another address.
inline constexpr std::size_t replies_per_step = 8;
}  // namespace host

// The LAN lobby's list of games, one for each address.
namespace lan {
inline constexpr AdmissionLimits games{.capacity = 256, .share = 1, .idle_lifetime = 0ms};
/// A game heard again after so long has beaconed steadily, as a host does every 15 s, and outranks a burst.
inline constexpr auto steady_after = 10s;
}  // namespace lan

// The log's summaries of what peers cause.
namespace log {
/// Kinds of line, each of one address, whose repeats are counted rather than written.
inline constexpr AdmissionLimits followed{.capacity = 1024, .share = 8, .idle_lifetime = 0ms};
/// Addresses that have caused a line lately: a first line from any other is a newcomer's.
inline constexpr AdmissionLimits writers{.capacity = 4096, .share = 1, .idle_lifetime = 10s};
/// First lines that wait for their turn, each with its count.
inline constexpr AdmissionLimits waiting{.capacity = 1024, .share = 8, .idle_lifetime = 0ms};
/// First lines in a second: of newcomers, and of addresses that have caused lines lately.
inline constexpr int newcomers_first_lines = 8;
inline constexpr int known_first_lines = 2;
/// Kinds whose repeats are told with a sample each second; the repeats of the rest are told in one line.
inline constexpr std::size_t summaries = 2;
}  // namespace log

// The master server.

}  // namespace kestrelan::net::tables
