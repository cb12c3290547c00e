// Whole games on simulated devices that share a network, played as a person would.
#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/game.hpp"
#include "app/game_state.hpp"
#include "sim/device.hpp"
#include "sim/network.hpp"
#include "support/deck_builder.hpp"
#include "support/menu_paths.hpp"

namespace kestrelan::frontend {

struct Player {
    Player(const sim::DeviceSetup& setup, std::unique_ptr<platform::Network> network)
        : device(setup, std::move(network)) {}

    runtime::World& world() { return game->state().world; }
    Room room() { return world().room(); }
    bool shows(std::string_view text) const { return device.shows(text); }
    const std::vector<std::string>& messages() { return device.dialogs().messages; }
    std::string& file(const std::string& name) { return device.files().contents[name]; }

    sim::Device device;
    app::Settings settings{.master_ip = "192.168.1.100", .store_url = "", .ad_unit = ""};
    std::optional<app::Game> game;
    bool running = false;
};

class Players : public testing::Test {
protected:
    /// A device that has not started the game yet. Without a network of its own, the first is 192.168.1.2, the next
    /// 192.168.1.3.
    Player& new_player(sim::DeviceSetup setup = {}, std::unique_ptr<platform::Network> network = nullptr);
    /// Starts the game, anew if it ran before, and leaves it at the first frame of the intro.
    static void start(Player& player);
    /// The same, and waits for the main menu.
    Player& launch(Player& player);
    Player& launch() { return launch(new_player()); }
    /// From the main menu into the game room, with a small deck.
    Player& host(Player& player);

    void run(int frames);
    /// Fails the test when the condition doesn't come true within a minute.
    void run_until(const std::function<bool()>& condition);
    void wait_for(Player& player, Room room);

    // These also wait for any transition or window animation that follows.
    void press(Player& player, std::string_view caption);
    void click(Player& player, Kind object);
    void tap(Player& player, Key key);
    void fill_in(Player& player, Kind field, std::string_view text);

    sim::Internet internet;
    std::function<void()> each_frame;

private:
    void settle() { run(40); }

    std::deque<Player> players_;
};

support::DeckPlan small_deck(std::string name = "Small deck");

}  // namespace kestrelan::frontend
