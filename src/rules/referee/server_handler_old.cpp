/*
 * Applies the earlier rulebook on the host against the room's `server_handler`, while this object
 * supplies the turn order: each step first settles whose turn it is, and only then lets the
 * `Referee` act on it.
 */
#include "rules/referee/server_handler_old.hpp"

#include "rules/referee/referee.hpp"
#include "rules/turn/groups.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

constexpr Rulebook earlier_rulebook{.stat_duels = false, .card_counts = false, .goal_wins_mid_walk = true};

}  // namespace

server_handler_old::server_handler_old(runtime::World& world, net::Engine& engine)
    : turn_base_server(world, Kind::server_handler_old, engine) {}

server_handler_old::~server_handler_old() = default;

void server_handler_old::create() {
    if (world().in_first_room() || !sync_host_only(*this)) return;
    turn_base_server_CREATE_EVENT();
    add_result_texts(*this, steps_per_second);
    add_result_numbers(*this, steps_per_second);
}

void server_handler_old::begin_step() {
    turn_base_server_STEP_BEGIN(true, player_count);
    if (!zelt_isLocal()) return;
    // Looked up again each step until it is found; the referee refers to it, so it cannot be built
    // sooner.
    if (!handler_) {
        handler_ = world().first<server_handler>();
        if (!handler_) return;
        referee_ = std::make_unique<Referee>(*handler_, earlier_rulebook);
    }
    referee_->step(*this);
}

}  // namespace kestrelan::rules
