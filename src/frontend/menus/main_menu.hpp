// The main menu: four ways on, and the lobby port.
#pragma once

#include <string>

#include "catalog/rooms.hpp"
#include "frontend/globals.hpp"
#include "frontend/menus/saved_field.hpp"
#include "ui/widgets/button.hpp"

namespace kestrelan::frontend {

// The field holds free text. It is neither checked nor converted when saved; that is left to the
// lobby which uses it.
class online_port_set final : public SavedField {
public:
    explicit online_port_set(runtime::World& world);
};

/// Saves the lobby port and leads to another screen.
class MenuButton : public ui::Button {
public:
    MenuButton(runtime::World& world, Globals& globals, Kind kind, std::string caption, Room target,
               ui::ButtonStyle style = {});

private:
    // Final, so the buttons below differ only in their constructor arguments and none can skip
    // saving the port.
    void pressed() final;

    // Shared with the lobbies, which read OnlinePort from it after the room change.
    Globals& globals_;
    Room target_;
};

// Leads to a screen with a port field of its own, New_Server_port, which is the one used for
// hosting.
class New_Server final : public MenuButton {
public:
    New_Server(runtime::World& world, Globals& globals)
        : MenuButton(world, globals, Kind::New_Server, "New Game/Deck", Room::rm_new_server,
                     {.sprite = SpriteId::button_primary}) {}
};

// The LAN lobby reads the port as a number to search on.
class Join_Lan_Server final : public MenuButton {
public:
    Join_Lan_Server(runtime::World& world, Globals& globals)
        : MenuButton(world, globals, Kind::Join_Lan_Server, "Join Wifi Lan Server", Room::rm_lan_lobby) {}
};

// The online lobby passes the port on as text, to filter the server list.
class Join_Online_Server final : public MenuButton {
public:
    Join_Online_Server(runtime::World& world, Globals& globals)
        : MenuButton(world, globals, Kind::Join_Online_Server, "Join Wifi Online Server", Room::rm_online_lobby) {}
};

class settings final : public MenuButton {
public:
    settings(runtime::World& world, Globals& globals)
        : MenuButton(world, globals, Kind::settings, "Settings", Room::rm_volume) {}
};

}  // namespace kestrelan::frontend
