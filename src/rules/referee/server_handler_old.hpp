// The earlier referee, for board walks only. Placed beside `server_handler`, it answers in that object's place.
#pragma once

#include <memory>

#include "rules/referee/server_handler.hpp"

namespace kestrelan::rules {

/// Of its own variables only the turn order is ever used: answers and results go into `server_handler`. A room
/// places it before the piece, whose "Done" both of them must see before the piece takes it back.
class server_handler_old final : public turn_base_server, public Results {
public:
    server_handler_old(runtime::World& world, net::Engine& engine);
    ~server_handler_old() override;

private:
    void create() override;
    void begin_step() override;
    void end_step() override { turn_base_server_STEP_END(); }

    runtime::Handle<server_handler> handler_;
    std::unique_ptr<Referee> referee_;  // Refers to `handler_`.
};

}  // namespace kestrelan::rules
