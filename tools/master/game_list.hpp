// A registered game, and the list of games that answers a lobby's query.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol.hpp"

namespace kestrelan::master {

/// The ports from which UDP lines of a host's address came while it registered. Anyone can forge a line from the
/// host's address, so a port is believed only when no other contradicts it.
class SeenPorts {
public:
    void add(std::uint16_t port);
    /// The port that the host's router showed, or the hosted port when several came.
    std::optional<std::uint16_t> best_guess(std::optional<std::uint16_t> hosted) const;

private:
    std::optional<std::uint16_t> first_{};
    bool several_ = false;
};

/// A game of the host at an address, which the game's entry in the master's table holds in its key.
struct Game {
    online::ServerData data;
    std::uint64_t date = 0;  // Counts up from one registration to the next.
    std::string entry{};     // Its JSON in the list, made once.
    SeenPorts seen{};

    Game(std::string_view address, online::ServerData data, std::uint64_t date);
    /// When its UDP line was lost, the port that it hosts on is the best guess: most routers keep it.
    std::optional<Endpoint> endpoint(std::string_view address) const;
};

/// A game, and the address of its host.
struct Listed {
    std::string_view address;
    const Game* game;
};

/// The JSON text of the games that pass the query, in its order. An answer is bounded, and no address's games take
/// the room of another's while an even share would hold it: the first game of each address in the query's order comes
/// before the second of any, and of the games of one such round the smallest come first.
std::string game_list(std::vector<Listed> games, const online::ListQuery& query);

}  // namespace kestrelan::master
