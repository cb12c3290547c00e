/*
 * Carries the lobby port from the main menu to the lobbies: a press on a menu button copies the
 * field into the shared globals, writes it to the file and then changes room.
 */
#include "frontend/menus/main_menu.hpp"

#include <utility>

#include "runtime/world.hpp"
#include "ui/transition.hpp"

namespace kestrelan::frontend {
namespace {

constexpr const char* lobby_file = "LanLobbyPort.ini";

}  // namespace

online_port_set::online_port_set(runtime::World& world)
    : SavedField(world, lobby_file,
                 {Kind::online_port_set, "Lobby Port (change for private games)", "Ports", "Lobby", default_port}) {}

MenuButton::MenuButton(runtime::World& world, Globals& globals, Kind kind, std::string caption, Room target,
                       ui::ButtonStyle style)
    : Button(world, kind, std::move(caption), style), globals_(globals), target_(target) {}

void MenuButton::pressed() {
    // Without the field in the room, the port in the globals and in the file stays as it was.
    if (const auto* port = world().first<online_port_set>()) {
        globals_.OnlinePort = port->value();
        runtime::IniFile file(world().files(), lobby_file);
        port->write_to(file);
        file.save();
    }
    ui::zoom_to_room(world(), target_);
}

}  // namespace kestrelan::frontend
