// The bounds of every table that outside traffic can fill, in one place: docs/online.md quotes them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "net/admission.hpp"

namespace kestrelan::net::tables {

using namespace std::chrono_literals;

// The host's punch layer.

// The LAN lobby's list of games, one for each address.

// The log's summaries of what peers cause.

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
inline constexpr std::size_t bytes_per_line = 128;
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
};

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
    };
}

}  // namespace master

}  // namespace kestrelan::net::tables
