/*
 * Carries out steps of the turn by handing them on to the layout, the presentation and the stat
 * choice, which do the work.
 */
#include "client/client_handler.hpp"

#include "ui/windows/parent_window.hpp"

namespace kestrelan::client {
namespace {

// Smaller depths lie nearer the player, so this puts the result in front of the room.
constexpr double result_depth = -50000;

}  // namespace

void client_handler::tend_table(const Turn& turn) {
    seat_other_players(world(), turn.me(), rules::hosting_player);
    layout_.lay_out_latecomers(turn);
    presentation_.show_counts_when_due(turn);
}

void client_handler::show_own_play(const Turn& turn) {
    choice_.dismiss_zones(world());
    presentation_.show_own_play(turn);
}

void client_handler::open_result(Kind window) {
    ui::open_popup(world(), windows_, window, ui::Animation::MainScaleInOtherScaleOut, result_depth);
}

}  // namespace kestrelan::client
