// Everything that lasts from a start of the game to its end or its restart.
#pragma once

#include "app/settings.hpp"
#include "client/globals.hpp"
#include "frontend/globals.hpp"
#include "net/engine.hpp"
#include "online/mapping/upnp.hpp"
#include "online/nubra.hpp"
#include "rules/deck/deck_selection.hpp"
#include "rules/globals.hpp"
#include "runtime/world.hpp"
#include "ui/view/swipe.hpp"
#include "ui/windows/windows.hpp"

namespace kestrelan::app {

/// The world, and what each layer keeps outside its objects. Objects are handed the members that they need.
struct GameState {
    /// Defines the kinds and lays out the rooms, but enters none.
    GameState(platform::Device& device, Settings settings);
    ~GameState();

    Settings settings;
    runtime::World world;
    net::Engine zelt_object{world, settings.sync};
    online::Nubra nubra{world, zelt_object};
    online::UpnpMapping port_mapping{world, zelt_object};
    ui::Windows windows;
    ui::Swipes swipes;
    rules::DeckSelection deck_selection;
    rules::Globals rules_globals;
    client::Globals client_globals;
    frontend::Globals frontend_globals;
};

}  // namespace kestrelan::app
