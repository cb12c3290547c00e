#include "rules/referee/server_handler.hpp"

#include "rules/referee/referee.hpp"
#include "rules/turn/groups.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {

server_handler::server_handler(runtime::World& world, net::Engine& engine, DeckSelection& selection)
    : turn_base_server(world, Kind::server_handler, engine), selection_(selection) {}

server_handler::~server_handler() = default;

void server_handler::create() {
    if (world().in_first_room()) return;
    if (!sync_host_only(*this)) {
        selection_.DBFilenameTag = "";
        return;
    }
    if (zelt_isLocal()) {
        serverDBFilenameTag = selection_.DBFilenameTag;
        referee_ = std::make_unique<Referee>(*this, Rulebook{});
    }
    declare_groups();
}

void server_handler::begin_step() {
    turn_base_server_STEP_BEGIN(true, player_count);
    if (referee_ && !world().exists(Kind::server_handler_old)) referee_->step(*this);
}

// The results go first. The host's own turn can reset and compute them between two looks at the groups, and a joiner
// who got the answer ahead of them would take the previous play's for this one's.
void server_handler::declare_groups() {
    add_result_texts(*this, turn_interval, {{"CardStats", CardStats}, {"serverDBFilenameTag", serverDBFilenameTag}});
    add_result_numbers(*this, turn_interval);
    turn_base_server_CREATE_EVENT();
}

}  // namespace kestrelan::rules
