/*
 * Drives whole games in lockstep: waits and inputs all end in run, which steps the running
 * players, calls the each_frame hook and then advances the network they share. Starting a player
 * builds a new game on the same device, so files from an earlier start are there for the next one.
 * Inputs end with a fixed settling time, so a test sees the state after the reaction.
 */
#include "players.hpp"

#include <stdexcept>

namespace kestrelan::frontend {

Player& Players::new_player(sim::DeviceSetup setup, std::unique_ptr<platform::Network> network) {
    if (!network) network = internet.join("192.168.1." + std::to_string(2 + players_.size()));
    setup.seed += players_.size();
    // A deque leaves references to earlier players valid when it grows, so tests can hold several
    // at once.
    return players_.emplace_back(setup, std::move(network));
}

void Players::start(Player& player) {
    player.game.reset();
    player.game.emplace(player.device, player.settings);
    player.running = true;
}

Player& Players::launch(Player& player) {
    start(player);
    wait_for(player, Room::rm_main_menu);
    return player;
}

Player& Players::host(Player& player) {
    support::install_deck(player.device, small_deck());
    run_until([&] { return support::head_for_hosting(player.device, *player.game); });
    return player;
}

void Players::run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        // The && spares a game that has ended or was not started, whose optional may be empty.
        for (Player& player : players_) player.running = player.running && player.game->frame();
        if (each_frame) each_frame();
        internet.advance();
    }
}

void Players::run_until(const std::function<bool()>& condition) {
    // The condition is checked before the first frame, so one that already holds costs none.
    for (int frames = 0; !condition(); ++frames) {
        if (frames == 60 * steps_per_second) throw std::runtime_error("What the test waits for never happened");
        run(1);
    }
}

void Players::wait_for(Player& player, Room room) {
    run_until([&] { return player.room() == room && !player.world().exists(Kind::ulv_goto_room); });
    run(1);
}

void Players::press(Player& player, std::string_view caption) {
    player.device.press(caption);
    settle();
}

void Players::click(Player& player, Kind object) {
    const runtime::Object* target = player.world().first(object);
    if (!target) throw std::runtime_error("There is no " + std::string(name_of(object)));
    player.device.controls().click(player.world().view().to_screen()(target->bounds().centre()));
    settle();
}

void Players::tap(Player& player, Key key) {
    player.device.controls().hold(key);
    run(3);
    player.device.controls().let_go(key);
    settle();
}

void Players::fill_in(Player& player, Kind field, std::string_view text) {
    constexpr int longest_default = 9;
    click(player, field);
    player.device.controls().tap(Key::end);
    // Clears a default of up to nine characters; of a longer one the start would remain.
    for (int i = 0; i < longest_default; ++i) player.device.controls().tap(Key::backspace);
    player.device.controls().type(text);
    settle();
}

support::DeckPlan small_deck(std::string name) {
    support::DeckPlan plan = support::deck({"Speed", "Size"}, {{"Hare", "9,2"}, {"Fox", "5,4"}});
    plan.name = std::move(name);
    return plan;
}

}  // namespace kestrelan::frontend
