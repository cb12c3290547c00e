// A registered game, and the list of games that answers a lobby's query.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol.hpp"

namespace kestrelan::master {

struct Game {
    std::string address;
    online::ServerData data;
    std::uint64_t date = 0;  // Counts up from one registration to the next.
    std::optional<std::uint16_t> seen_port{};

    /// When its UDP line was lost, the port that it hosts on is the best guess: most routers keep it.
    std::optional<Endpoint> endpoint() const;
};

/// The JSON text, cut after the last game that fits a bounded answer.
std::string game_list(std::vector<const Game*> games, const online::ListQuery& query);

}  // namespace kestrelan::master
