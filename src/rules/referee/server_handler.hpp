// The referee's object: the host's own referees, and the joiner's copy shows its answers and results.
#pragma once

#include <memory>
#include <string>

#include "rules/deck/deck_selection.hpp"
#include "rules/referee/results.hpp"
#include "rules/turn/turn_base_server.hpp"

namespace kestrelan::rules {

class Referee;

class server_handler final : public turn_base_server, public Results {
public:
    server_handler(runtime::World& world, net::Engine& engine, DeckSelection& selection);
    ~server_handler() override;

    /// The turn's values are reset, and every device has seen so.
    bool turn_reset_seen() const { return turn_is_reset() && under_status_all == barrier::new_turn; }

    std::string CardStats{not_ready};  // The deck's stat names.
    std::string serverDBFilenameTag;

private:
    void create() override;
    void begin_step() override;
    void end_step() override { turn_base_server_STEP_END(); }

    void declare_groups();

    DeckSelection& selection_;
    std::unique_ptr<Referee> referee_;  // On the host only.
};

}  // namespace kestrelan::rules
