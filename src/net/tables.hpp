// The bounds of every table that outside traffic can fill, in one place: docs/online.md quotes them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "net/admission.hpp"

namespace kestrelan::net::tables {

using namespace std::chrono_literals;

// The host's punch layer.
namespace host {
/// Every peer that the host deals with, from the master's notice or its first punch until it is forgotten: one place
/// each, whose stage (announced, heard, told, listed, seated) is a field of it. Whom the master announced has shown its
/// address and stands above a stranger; a seated player's place is kept. One address may hold many, so that the one
/// endpoint among a flood of forged ports that punches again is still there when it does.
inline constexpr AdmissionLimits peers{.capacity = 1024, .share = 256, .idle_lifetime = 8s};
/// Of each address, the endpoints that it may add to `heard` in one step; the rest of a flood costs a look-up of the
/// address. Those that punch again, as a joiner does every step, have a budget of their own, which a flood of ports
/// each used once can't spend: each address remembers the port last seen in each of so many slots. So one newcomer a
/// step is enough: a joiner whose first punch finds the budget spent gets in with its second.
inline constexpr AdmissionLimits arrivals{.capacity = 1024, .share = 1, .idle_lifetime = 1s};
inline constexpr int strangers_per_step = 1;
inline constexpr int repeaters_per_step = 8;
inline constexpr std::size_t remembered_ports = 1024;
/// A router that takes a new port for each destination punches at the host from one a little above the port that the
/// master saw: so many above it count as announced.
inline constexpr int ports_after_announced = 16;
/// Of each listed address, the SERVER_DATA answers of the last second.
inline constexpr AdmissionLimits data_answers{.capacity = 64, .share = 1, .idle_lifetime = 1s};
inline constexpr std::size_t data_answers_per_second = 4;
/// Datagrams of each kind in one step, each to another address.
inline constexpr std::size_t replies_per_step = 8;
}  // namespace host

// The LAN lobby's list of games, one for each address. A host beacons every 15 s.
namespace lan {
/// A game silent for three beacons is forgotten.
inline constexpr AdmissionLimits games{.capacity = 256, .share = 1, .idle_lifetime = 46s};
/// A beacon at least so long after a game's last one keeps a host's timetable, and makes the game steady: it outranks
/// a burst, however often it beacons.
inline constexpr auto steady_after = 14s;
/// A steady game that has not beaconed for longer is a stranger again, so what went quiet yields to a real host.
inline constexpr auto steady_for = 16s;
}  // namespace lan

// The log's summaries of what peers cause.
namespace log {
/// Kinds of line, each of one address, whose repeats are counted rather than written.
inline constexpr AdmissionLimits followed{.capacity = 1024, .share = 8, .idle_lifetime = 0ms};
/// Addresses that have caused a line lately: a first line from any other is a newcomer's.
inline constexpr AdmissionLimits writers{.capacity = 4096, .share = 1, .idle_lifetime = 10s};
/// First lines that wait for their turn, each with its count; the share is that of one kind of line, so that a crowd
/// of addresses causing one kind can't fill it.
inline constexpr AdmissionLimits waiting{.capacity = 1024, .share = 64, .idle_lifetime = 0ms};
/// First lines in a second: of newcomers, and of addresses that have caused lines lately.
inline constexpr int newcomers_first_lines = 8;
inline constexpr int known_first_lines = 2;
/// Kinds whose repeats are told with a sample each second; the repeats of the rest are told in one line.
inline constexpr std::size_t summaries = 2;
}  // namespace log

// The master server. Its tables of connections are sized from the files that it may open, within a budget of
// memory that holds each table's worst case: every place filled with the largest value that a caller can make.
namespace master {

inline constexpr std::size_t memory_budget = std::size_t(512) << 20;
// A list answer is cut at this size; one game's entry in it, and all that one request may send, are bounded too.
inline constexpr std::size_t max_list_bytes = 256 << 10;
inline constexpr std::size_t max_entry_bytes = 2 << 10;
inline constexpr std::size_t max_request_bytes = 8 << 10;

// The most that one place costs, the kernel's side of its socket included.
inline constexpr std::size_t bytes_per_caller = 16 << 10;
inline constexpr std::size_t bytes_per_game = 16 << 10;
inline constexpr std::size_t bytes_per_answered = max_list_bytes + (16 << 10);
// A UDP line, an announcement or a list budget, each of an address that holds no other, as measured: 303, 373 and 332.
inline constexpr std::size_t bytes_per_line = 384;
// Files that the master keeps for itself: its two sockets, the standard streams, the libraries.
inline constexpr std::size_t files_kept = 32;
// The open files of a machine that raises no limit: the smallest that the master may have to live with.
inline constexpr std::size_t usual_open_files = 1024;

/// Of the budget and of the files, games get one half, callers and the answered a quarter each.
struct Bounds {
    AdmissionLimits callers;        // Connections that have yet to send their request, or wait for a joiner's line.
    AdmissionLimits games;          // Registered hosts, each on its connection.
    AdmissionLimits answered;       // Connections whose answer is on its way.
    AdmissionLimits host_lines;     // UDP "reg" lines, by sender.
    AdmissionLimits joiner_lines;   // UDP "connect" lines, by sender.
    AdmissionLimits announcements;  // Joiners' addresses told to a host lately: one address at most once in 5 s.
    AdmissionLimits list_budgets;   // Of each address that asks for lists, how many it may ask for now.
    AdmissionLimits crowds;         // Addresses that call lately, each with the calls that it may make before its
                                    // callers wait apart from the rest, as they do until it has not called for a while.
};

/// An address's calls: as many at once, and a steady so many a second, as the lobbies, hosts and joiners behind one
/// router make; an address that calls more has its callers wait apart. So many addresses can wait apart at once.
inline constexpr double calls_at_once = 32;
inline constexpr double calls_a_second = 8;
inline constexpr std::size_t kept_apart = 2048;

constexpr std::size_t at_least_one(std::size_t count) {
    return count > 0 ? count : 1;
}

constexpr Bounds bounds(std::size_t open_files) {
    const std::size_t files = open_files > files_kept ? open_files - files_kept : 1;
    const auto sized = [&](std::size_t file_share, std::size_t memory_share, std::size_t bytes_each) {
        return at_least_one(std::min(files / file_share, memory_budget / memory_share / bytes_each));
    };
    return {
        .callers = {sized(4, 8, bytes_per_caller), 8, 1s},
        .games = {sized(2, 4, bytes_per_game), 16, 10min},      // Three keepalives and a bit.
        .answered = {sized(4, 2, bytes_per_answered), 4, 10s},  // A lobby asks for one list at a time.
        .host_lines = {memory_budget / 64 / bytes_per_line, 16, 4s},
        .joiner_lines = {memory_budget / 64 / bytes_per_line, 16, 4s},
        .announcements = {memory_budget / 64 / bytes_per_line, 1024, 5s},
        .list_budgets = {memory_budget / 64 / bytes_per_line, 1, 1min},
        .crowds = {memory_budget / 64 / bytes_per_line, 1, 10s},
    };
}

}  // namespace master

}  // namespace kestrelan::net::tables
