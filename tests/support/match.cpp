/*
 * Runs a host and a joiner in lockstep over a simulated network. In each step `guide` gives a
 * player its input, that player's game runs one frame, and after both the network advances once.
 * `guide` chooses by what is on the screen: it closes a message, plays in the game room, or heads
 * through the menus. The other methods repeat steps, or change whether the joiner runs and where
 * it heads.
 */
#include "support/match.hpp"

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

#include "support/menu_paths.hpp"

namespace kestrelan::support {
namespace {

std::string status_of(Player& player) {
    return player.running()
               ? fmt::format("{} {}", name_of(player.world().room()), player.state().client_globals.TestData)
               : "not running";
}

}  // namespace

app::Settings match_settings() {
    app::Settings settings{.master_ip = "127.0.0.2", .store_url = "", .ad_unit = ""};
    settings.sync.lan_interval = steps_per_second / 2;
    return settings;
}

// Each seed gives the two players seeds that no other match shares: 3 gives 6 and 7, 4 gives 8 and
// 9.
Match::Match(const DeckPlan& deck, MatchSetup setup)
    : setup_(std::move(setup)),
      internet_(setup_.seed),
      host_(2 * setup_.seed, internet_.join(host_address)),
      joiner_(2 * setup_.seed + 1, internet_.join(joiner_address)),
      joining_(!setup_.joiner_waits) {
    internet_.link = setup_.link;
    install_deck(host_.device, deck);
    for (Player* player : {&host_, &joiner_}) {
        // Comes after the deck is installed, so it can still change the host's files.
        if (setup_.before_launch) setup_.before_launch(*player);
        player->launch(setup_.settings);
    }
    if (!run_until([this] { return host_.in_game_room(); })) throw std::runtime_error("The host could not start.");
}

void Match::join() {
    joining_ = true;
    // A joiner that still runs needs just the flag, which `guide` reads in each frame.
    if (!joiner_.running()) joiner_.launch(setup_.settings);
}

void Match::drop_joiner(Departure how) {
    joining_ = false;
    if (how == Departure::quits) {
        joiner_.device.controls().close_window();
        // Frames of the joiner alone: the host and the network stand still while it closes. If it
        // still runs after a second, `kill` ends it.
        for (int frame = 0; frame < steps_per_second && joiner_.running(); ++frame) joiner_.frame();
    }
    joiner_.kill();
}

void Match::step(bool host_runs, bool joiner_runs) {
    // A player held back becomes null and is skipped, but the network advances all the same.
    for (Player* player : {host_runs ? &host_ : nullptr, joiner_runs ? &joiner_ : nullptr}) {
        if (!player || !player->running()) continue;
        guide(*player);
        player->frame();
    }
    internet_.advance();
    if (each_frame) each_frame();
}

void Match::guide(Player& player) {
    // Has to come first, because the menu paths press nothing while a message is open.
    if (player.world().message_open()) {
        if (!player.hands_off) player.device.controls().tap(Key::enter);
    } else if (player.in_game_room()) {
        player.act();
    } else {
        if (setup_.in_menus) setup_.in_menus(player);
        if (&player == &host_) head_for_hosting(player.device, player.game());
        if (&player == &joiner_ && joining_) head_for_joining(player.device, player.game());
    }
}

void Match::run(int frames) {
    for (int frame = 0; frame < frames; ++frame) step();
}

bool Match::run_until(const std::function<bool()>& condition, int most_frames) {
    for (int frame = 0; frame < most_frames && !condition(); ++frame) step();
    // Asks again after the loop, so the condition must bear being called twice in a row.
    return condition();
}

void Match::run_until_over(int most_frames) {
    if (run_until([this] { return over(); }, most_frames)) return;
    throw std::runtime_error(fmt::format("The match of seed {} has not ended. Host: {}; joiner: {}", setup_.seed,
                                         status_of(host_), status_of(joiner_)));
}

}  // namespace kestrelan::support
