/*
 * Plays a scene with simulated seats that share one simulated internet and advance together, frame
 * by frame. Each caption that a seat waits for is recorded in its sights, in order, as the place
 * of the text and the painted frame around it. Painting is on for that one frame alone.
 */
#include "rehearsal.hpp"

#include <stdexcept>

namespace kestrelan::desktop_test {

SimulatedSeat::SimulatedSeat(Rehearsal& rehearsal, std::uint64_t seed, std::unique_ptr<platform::Network> network)
    : player(seed, std::move(network)), rehearsal_(rehearsal), screen_(player.use_real_screen()) {
    screen_.set_painting(false);
}

void SimulatedSeat::see(const std::string& caption) {
    constexpr int frames_of_rest = 40;  // Outlasts a room transition.
    Rect box;
    int still = 0;
    rehearsal_.run_until(caption, [&] {
        const sim::Drawn* drawn = player.device.screen().find_text(caption);
        // A caption that moves or vanishes starts the count again, so one that slides in is
        // recorded where it comes to rest.
        still = drawn && drawn->box == box ? still + 1 : 0;
        if (drawn) box = drawn->box;
        return still == frames_of_rest;
    });

    screen_.set_painting(true);
    rehearsal_.run_frame();
    sights.push_back({box, screen_.frame()});
    screen_.set_painting(false);
}

void SimulatedSeat::press(const std::string& caption) {
    see(caption);
    player.device.press(caption);
    // Takes the pointer off the button, so that later sights do not show it lit up.
    player.device.controls().move({});
    rehearsal_.run_frame();
}

void SimulatedSeat::see_it_exit() {
    rehearsal_.run_until("the end of the program", [this] { return !player.running(); });
}

SimulatedSeat& Rehearsal::add_seat(const std::string& address) {
    return seats_.emplace_back(*this, seats_.size() + 1, internet_.join(address));
}

void Rehearsal::run_frame() {
    for (SimulatedSeat& seat : seats_) seat.player.frame();
    internet_.advance();
}

void Rehearsal::run_until(const std::string& awaited, const std::function<bool()>& condition) {
    for (int frames = 0; !condition(); ++frames) {
        if (frames == 60 * steps_per_second) throw std::runtime_error("The rehearsal waited in vain for " + awaited);
        run_frame();
    }
}

}  // namespace kestrelan::desktop_test
