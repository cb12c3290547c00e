// The first playing of a scene, on simulated devices that draw real pixels.
#pragma once

#include <deque>
#include <functional>

#include "sim/network.hpp"
#include "support/player.hpp"
#include "windowed/seat.hpp"

namespace kestrelan::windowed {

class Rehearsal;

class SimulatedSeat final : public Seat {
public:
    SimulatedSeat(Rehearsal& rehearsal, std::uint64_t seed, std::unique_ptr<platform::Network> network);

    void see(const std::string& caption) override { see_after(caption, 60); }
    void see_after(const std::string& caption, int seconds) override;
    void press(const std::string& caption) override;
    void press_for(const std::string& caption, const std::string& outcome) override;
    void fill_in(const std::string& shown, const std::string& text) override;
    void tap(Key key) override { player.device.controls().tap(key); }
    void pick_in_file_dialog(const std::string& name) override;
    void kill() override { player.kill(); }
    void see_it_exit() override;
    void photograph(const std::string&) override {}
    void photograph_intro() override {}

    support::Player player;
    Sights sights;

private:
    Rehearsal& rehearsal_;
    sim::RealScreen& screen_;
};

class Rehearsal {
public:
    /// A device on which the game has just been launched.
    SimulatedSeat& add_seat(const std::string& address, const sim::Files& files);

    void run_frame();
    /// Throws, naming what was awaited, after so many seconds of the game's time.
    void run_until(const std::string& awaited, const std::function<bool()>& condition, int seconds = 60);

private:
    sim::Internet internet_;
    std::deque<SimulatedSeat> seats_;
};

}  // namespace kestrelan::windowed
