/*
 * Connects the lobby screen's buttons to the Lobby object they find in the world. The lobby fills
 * the places through show(), and a press hands the stored list index back to join(). The paging
 * buttons move ListOffset, which the lobby's next step reads.
 */
#include "frontend/lobby/buttons.hpp"

#include <algorithm>
#include <utility>

#include "frontend/lobby/lobby.hpp"
#include "ui/transition.hpp"

namespace kestrelan::frontend {

// Slot 0 becomes Lobby_button_1, so the kinds of the places must be consecutive.
Lobby_button_parent::Lobby_button_parent(runtime::World& world, int slot)
    : Button(world, Kind(int(Kind::Lobby_button_1) + slot), " ", {.sprite = SpriteId::server_sought}), slot_(slot) {
    caption_style.Text_Max_Scale = 1.1;  // Or the one line of a search would dwarf the three of a game.
}

void Lobby_button_parent::show(std::string text, std::optional<int> server) {
    caption = std::move(text);
    MyServerNumber = server;
    sprite = world().canvas().sprite(server ? SpriteId::server_found : SpriteId::server_sought);
}

void Lobby_button_parent::pressed() {
    auto* lobby = world().first<Lobby>();
    if (lobby && MyServerNumber) lobby->join(*MyServerNumber, "Could not start client! Make sure you are on Wifi!");
}

void next_servers::pressed() {
    if (auto* lobby = world().first<Lobby>()) lobby->ListOffset += Lobby::page_size;
}

void prev_servers::pressed() {
    // Stops at 0, because Lobby::entry() does not check for negative indexes.
    if (auto* lobby = world().first<Lobby>()) lobby->ListOffset = std::max(0, lobby->ListOffset - Lobby::page_size);
}

void back_to_main::pressed() {
    ui::zoom_to_room(world(), Room::rm_main_menu);
}

}  // namespace kestrelan::frontend
