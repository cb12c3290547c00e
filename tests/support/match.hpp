// Two whole games on simulated devices, from their launch through the menus to the end of a match.
#pragma once

#include <functional>

#include "sim/network.hpp"
#include "support/deck_builder.hpp"
#include "support/player.hpp"

namespace kestrelan::support {

/// With a beacon twice a second, so that a joiner needn't wait for one.
app::Settings match_settings();

struct MatchSetup {
    std::uint64_t seed = 1;
    sim::Link link{};
    bool joiner_waits = false;  // In the main menu, until `join`.
    app::Settings settings = match_settings();
    /// Runs for both players before their first launch.
    std::function<void(Player&)> before_launch{};
    /// Runs for a player in every frame of the intro and the menus; it can redefine the game room.
    std::function<void(Player&)> in_menus{};
};

enum class Departure { quits, vanishes };

class Match {
public:
    static constexpr const char* host_address = "192.168.1.2";
    static constexpr const char* joiner_address = "192.168.1.3";
    static constexpr int an_hour = 3600 * steps_per_second;

    /// Installs the deck on the host's device alone, and runs until the host has entered the game room.
    explicit Match(const DeckPlan& deck, MatchSetup setup = {});

    Player& host() { return host_; }
    Player& joiner() { return joiner_; }
    sim::Internet& internet() { return internet_; }

    /// Sends the joiner on its way through the lobby, from a new launch if it had left. It tries until it gets in.
    void join();
    /// Its files stay.
    void drop_joiner(Departure how);

    /// One frame of the network and of those devices that are not held back, each after its player has acted.
    void step(bool host_runs = true, bool joiner_runs = true);
    void run(int frames);
    /// False when the condition has not come true after so many frames.
    [[nodiscard]] bool run_until(const std::function<bool()>& condition, int most_frames = 120 * steps_per_second);
    /// Until both screens show a result; throws, with the seed and both statuses, when they never do.
    void run_until_over(int most_frames = an_hour);
    bool over() const { return host_.shows_result() && joiner_.shows_result(); }
    long frames() const { return internet_.frame(); }

    /// Runs after every `step`.
    std::function<void()> each_frame;

private:
    void guide(Player& player);

    MatchSetup setup_;
    sim::Internet internet_;
    Player host_;
    Player joiner_;
    bool joining_;
};

}  // namespace kestrelan::support
