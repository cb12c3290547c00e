// A player's way through the menus, by presses alone.
#pragma once

#include "app/game.hpp"
#include "sim/device.hpp"

namespace kestrelan::support {

enum class LobbyType { lan, online };

// Call one of these before every frame: it presses whatever leads on, and answers true once the player has arrived.

/// From launch to the new-game screen.
bool head_for_new_game(sim::Device& device, app::Game& game);
/// From launch to the game room, hosting with the selected deck.
bool head_for_hosting(sim::Device& device, app::Game& game);
/// From launch to the game room, joining the first game that the lobby finds.
bool head_for_joining(sim::Device& device, app::Game& game, LobbyType lobby = LobbyType::lan);

}  // namespace kestrelan::support
