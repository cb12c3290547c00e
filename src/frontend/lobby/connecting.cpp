/*
 * Polls the engine in each step while the client connects, and leaves for the game room on success
 * or shows a message on failure.
 */
#include "frontend/lobby/connecting.hpp"

#include "ui/palette.hpp"

namespace kestrelan::frontend {

zelt_obj_waitforclient::zelt_obj_waitforclient(runtime::World& world, const net::Engine& engine)
    : Object(world, Kind::zelt_obj_waitforclient), engine_(engine) {}

void zelt_obj_waitforclient::step() {
    // Tested before the failure, so an established connection wins if both should be reported. The
    // restart waits for the message's callback.
    if (engine_.zelt_clientIsConnected()) {
        world().go_to(Room::zelt_rom_demo);
    } else if (engine_.zelt_clientConnectionFailed()) {
        world().show_message("Connection with server failed! Make sure you are on Wifi!",
                             [this] { world().restart_game(); });
    }
}

void zelt_obj_waitforclient::draw(runtime::Canvas& canvas) {
    canvas.draw_text("Connecting...", {{20, 20}}, {.font = FontId::heading, .color = ui::palette::cream});
}

}  // namespace kestrelan::frontend
