/*
 * Decides on the host whose turn it is. The begin step looks up the current player's piece, moves
 * the index on when that piece is done or, if the turn is not to be kept, missing, and then stages
 * the result for the pieces to follow. A done piece ends a turn only after it has been seen in
 * another status since the index last moved.
 */
#include "rules/turn/turn_base_server.hpp"

#include <algorithm>

#include "rules/cards/card.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/turn/groups.hpp"
#include "rules/turn/player_piece.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

int highest_player_number(const runtime::World& world) {
    // Starts at the host, so pieces without a number yet still give a limit of 1.
    int highest = hosting_player;
    for (const player_piece& piece : world.all<player_piece>()) highest = std::max(highest, piece.my_player_number);
    return highest;
}

}  // namespace

turn_base_server::turn_base_server(runtime::World& world, Kind kind, net::Engine& engine)
    : Object(world, kind), Synced(*this, engine) {}

void turn_base_server::turn_base_server_CREATE_EVENT() {
    add_smart_group(*this, "player_turn_index",
                    {{"player_turn_index", player_turn_index}, {"turn_counter", turn_counter}}, net::Datatype::s32,
                    turn_interval);
    add_smart_group(*this, "server_turn_status", {{"server_status", server_status}}, net::Datatype::string,
                    turn_interval);
}

void turn_base_server::turn_base_server_STEP_BEGIN(bool keep_turn_on_loss, int max_number) {
    if (zelt_isLocal() && world().exists(Kind::player_piece)) {
        advance_turn(keep_turn_on_loss, max_number < 0 ? highest_player_number(world()) : max_number);
    }
    // Comes after `advance_turn`, which assigns the index and the counter directly: staged
    // earlier, the end step would undo them.
    mp_map_syncIn();
}

void turn_base_server::advance_turn(bool keep_turn_on_loss, int max_number) {
    const player_piece* current = piece_of(world(), player_turn_index);
    if (!current) {
        if (keep_turn_on_loss) return;
        // Has to run before the index moves, because it picks out the traps set by the player at
        // the old index.
        drop_absent_player();
        move_index_on(max_number);
    } else if (current->status() != Status::Done) {
        turn_has_begun_ = true;
    } else if (turn_has_begun_) {
        world().log("The current player is done");
        ++turn_counter;
        move_index_on(max_number);
    }
}

void turn_base_server::drop_absent_player() {
    world().log("Player " + std::to_string(player_turn_index) + " lost connection, give turn to next player");
    for (card& trap : world().all<card>()) {
        // Only its setter's next play would have lifted it.
        if (trap.is_set_trap() && trap.has(keyword::other_reduce_turn) && trap.set_by(player_turn_index))
            put_back(trap);
    }
}

void turn_base_server::move_index_on(int max_number) {
    // With a limit of 2 the index goes 1, 2, 1; with a limit of 1 it stays at 1.
    player_turn_index = player_turn_index < max_number ? player_turn_index + 1 : hosting_player;
    turn_has_begun_ = false;
}

}  // namespace kestrelan::rules
