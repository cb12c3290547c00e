// A person at a simulated device, who knows the game only by its screen and plays it only by presses.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/game_state.hpp"
#include "sim/device.hpp"
#include "sim/real_screen.hpp"

namespace kestrelan::support {

class Player {
public:
    Player(std::uint64_t seed, std::unique_ptr<platform::Network> network);

    /// Starts the program, anew if it ran before.
    void launch(const app::Settings& settings);
    /// Stops it between two frames, as a crash or an empty battery would.
    void kill() { game_.reset(); }
    bool running() const { return game_.has_value(); }
    /// Nothing unless the program runs.
    void frame();

    /// Looks at the last frame and perhaps presses something: picks a stat, adds every card that it may, walks towards
    /// the goal, and ends the turn when nothing else is left. Call it once a frame.
    void act();
    /// The stat to pick from now on, instead of any.
    void choose_stat(std::string name) { favourite_stat_ = std::move(name); }

    bool shows(std::string_view text) const { return device.shows(text); }
    bool shows_result() const { return shows("Winner") || shows("Loser"); }
    /// The screen boxes in which the last frame shows this sprite, back to front.
    std::vector<Rect> sees(SpriteId sprite);
    /// Whether the button with this caption is lit.
    bool sees_lit(std::string_view caption);

    app::Game& game() { return *game_; }
    app::GameState& state() { return game_->state(); }
    runtime::World& world() { return state().world; }
    bool in_game_room() { return running() && world().room() == Room::zelt_rom_demo; }

    /// Before `launch`: also draws real pixels, which is slow.
    sim::RealScreen& use_real_screen(sim::RealScreen::Place place = sim::RealScreen::Place::off_screen) {
        return real_screen_.emplace(device, frame_size, place);
    }

    sim::Device device;
    bool hands_off = false;       // Leaves the game room to the test.
    int longest_pondering = 150;  // Frames before a stat is picked; the last of ten zones takes about as long to come.

private:
    bool pick_stat();
    bool pick_card();
    bool pick_place();
    void end_turn_when_stuck();
    void click(const Rect& box, int rest);

    std::optional<sim::RealScreen> real_screen_;
    std::optional<app::Game> game_;
    runtime::Random random_;
    std::string favourite_stat_;

    int resting_ = 0;               // Frames until the next look.
    std::vector<Rect> last_zones_;  // To tell those that have come to rest.
    int looks_without_a_place_ = 0;
};

}  // namespace kestrelan::support
