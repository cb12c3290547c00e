/*
 * Plays a scene on simulated devices and records, at each wait, where the caption came to rest and
 * what the frame then looked like. The seats advance in step: one frame of each player, then one
 * step of the network they share. WindowSeat takes the sights in the order in which they are
 * recorded here, so an action has to wait for the same captions in both.
 */
#include "windowed/rehearsal.hpp"

#include <stdexcept>

namespace kestrelan::windowed {

SimulatedSeat::SimulatedSeat(Rehearsal& rehearsal, std::uint64_t seed, std::unique_ptr<platform::Network> network)
    : player(seed, std::move(network)), rehearsal_(rehearsal), screen_(player.use_real_screen()) {
    screen_.set_painting(false);
}

void SimulatedSeat::see_after(const std::string& caption, int seconds) {
    constexpr int frames_of_rest = 40;  // Outlasts a room transition.
    Rect box;
    int still = 0;
    rehearsal_.run_until(
        caption,
        [&] {
            const sim::Drawn* drawn = player.device.screen().find_text(caption);
            // The first look at a caption only notes its box, so rest takes 40 more looks at the
            // same place; a move or a disappearance sets the count back to zero.
            still = drawn && drawn->box == box ? still + 1 : 0;
            if (drawn) box = drawn->box;
            return still == frames_of_rest;
        },
        seconds);

    // Nothing is painted during the wait, so one more frame has to run with painting on before the
    // picture is kept.
    screen_.set_painting(true);
    rehearsal_.run_frame();
    sights.push_back({box, screen_.frame()});
    screen_.set_painting(false);
}

void SimulatedSeat::press(const std::string& caption) {
    see(caption);
    player.device.press(caption);
    player.device.controls().move({});
    rehearsal_.run_frame();
}

void SimulatedSeat::press_for(const std::string& caption, const std::string& outcome) {
    press(caption);
    see(outcome);
}

void SimulatedSeat::fill_in(const std::string& shown, const std::string& text) {
    press(shown);
    tap(Key::end);
    for (int i = 0; i < longest_entry; ++i) tap(Key::backspace);
    player.device.controls().type(text);
    tap(Key::enter);
    see(text);
}

void SimulatedSeat::pick_in_file_dialog(const std::string& name) {
    player.device.dialogs().file_to_choose = player.device.files().working_directory() + name;
}

void SimulatedSeat::see_it_exit() {
    rehearsal_.run_until("the end of the program", [this] { return !player.running(); });
}

SimulatedSeat& Rehearsal::add_seat(const std::string& address, const sim::Files& files) {
    // A deque leaves references to its elements valid when it grows at the end, so a seat handed
    // out earlier survives the next call.
    SimulatedSeat& seat = seats_.emplace_back(*this, seats_.size() + 1, internet_.join(address));
    seat.player.device.files().contents = files.contents;
    seat.player.launch(app::build_settings());
    return seat;
}

void Rehearsal::run_frame() {
    for (SimulatedSeat& seat : seats_) seat.player.frame();
    internet_.advance();
}

void Rehearsal::run_until(const std::string& awaited, const std::function<bool()>& condition, int seconds) {
    for (int frames = 0; !condition(); ++frames) {
        if (frames == seconds * steps_per_second)
            throw std::runtime_error("The rehearsal waited in vain for " + awaited);
        run_frame();
    }
}

}  // namespace kestrelan::windowed
