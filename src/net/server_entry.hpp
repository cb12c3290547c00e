// How a hosted game is described to those who look for one.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrelan::net {

/// Data 1 is the game name, 2 the server's name, 3 its description, 4 its port as typed and 8 the port it serves on.
struct ServerInfo {
    static constexpr int count = 8;
    static constexpr bool has(int n) { return n >= 1 && n <= count; }

    /// `n` counts from 1.
    std::string& data(int n) { return texts.at(std::size_t(n - 1)); }
    const std::string& data(int n) const { return texts.at(std::size_t(n - 1)); }

    std::array<std::string, count> texts{};
};

/// A game that was found, on the LAN or in the master's list.
struct ServerEntry : ServerInfo {
    std::string ip{};
    std::uint16_t port = 0;  // The searched port on the LAN, 0 in the master's list.
};

}  // namespace kestrelan::net
