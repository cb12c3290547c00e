// How much a peer can make this device hold. Each bound lies far above what play needs; the excess is logged and
// dropped.
#pragma once

#include <cstddef>

namespace kestrelan::net::limits {

inline constexpr std::size_t players = 64;

// Signed packets of one peer that wait for an earlier one.
inline constexpr std::size_t early_window = 1000;
inline constexpr std::size_t early_bytes = 4 << 20;

inline constexpr std::size_t network_copies = 2048;
inline constexpr std::size_t variables_of_an_object = 512;
inline constexpr std::size_t bytes_of_an_object = 96 << 10;

// The whole pool must fit one message, whose count is a byte.
inline constexpr std::size_t pool_entries = 255;
inline constexpr std::size_t pool_bytes = 48 << 10;

inline constexpr std::size_t chat_channels = 32;
inline constexpr std::size_t unread_messages = 4096;  // Of one channel.
inline constexpr std::size_t unread_bytes = 4 << 20;

}  // namespace kestrelan::net::limits
