// The host's side of the turn layer: whose turn it is, and passing it on.
#pragma once

#include <string>

#include "net/synced.hpp"
#include "rules/turn/players.hpp"
#include "rules/turn/status.hpp"
#include "runtime/object.hpp"

namespace kestrelan::rules {

/// The base of the referee objects.
class turn_base_server : public runtime::Object, public net::Synced {
public:
    /// For `max_number`: the highest number among the pieces.
    static constexpr int as_many_as_pieces = -1;

    Answer answer() const { return parse_answer(server_status); }

    int player_turn_index = hosting_player;
    int turn_counter = 0;  // Finished turns.
    std::string server_status;
    std::string under_status_all;  // Each device works it out for itself.

protected:
    turn_base_server(runtime::World& world, Kind kind, net::Engine& engine);

    void turn_base_server_CREATE_EVENT();
    /// Passes the turn on when its player is done or, unless it is to be kept, gone. Stages every variable.
    void turn_base_server_STEP_BEGIN(bool keep_turn_on_loss, int max_number);
    void turn_base_server_STEP_END() { mp_map_syncOut(); }

private:
    void advance_turn(bool keep_turn_on_loss, int max_number);
    void drop_absent_player();
    void move_index_on(int max_number);

    // The joiner's "Done" can outlast a whole turn of the host, and must not then end the joiner's next turn too.
    bool turn_has_begun_ = false;
};

}  // namespace kestrelan::rules
