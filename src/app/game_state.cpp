/*
 * Sets up one game's networking, kinds and rooms in its constructor, and empties the world in its
 * destructor while the members that objects refer to still exist.
 */
#include "app/game_state.hpp"

#include "app/rooms/rooms.hpp"
#include "frontend/menus/ending.hpp"
#include "net/zelt.hpp"
#include "rules/kinds.hpp"
#include "ui/kinds.hpp"

namespace kestrelan::app {

GameState::GameState(platform::Device& device, Settings settings) : settings(std::move(settings)), world(device) {
    // The parameter of the same name has already been moved from, so the member has to be read
    // through `this`.
    zelt_object.config().nubra_master_ip = this->settings.master_ip;
    zelt_object.attach(nubra);
    zelt_object.attach(port_mapping);
    world.create<net::zelt>({}, zelt_object);
    ui::define_kinds(world, windows);
    rules::define_kinds(world, zelt_object, windows, deck_selection, rules_globals);
    frontend::define_ending_kinds(world, windows);
    define_rooms(*this);
}

GameState::~GameState() {
    world.clear();  // The objects refer to the other members, so they go first.
}

}  // namespace kestrelan::app
