// The real program in a folder and on an X server of its own, played with a real mouse and keyboard.
#pragma once

#include <chrono>
#include <functional>

#include "windowed/folders.hpp"
#include "windowed/seat.hpp"
#include "windowed/virtual_display.hpp"

namespace kestrelan::windowed {

class WindowSeat final : public Seat {
public:
    /// Starts the program on a copy of these files. `role` begins the names of its screenshots.
    WindowSeat(std::string role, const sim::Files& files, Sights sights);
    /// Prints the program's log when a failure is what ends it.
    ~WindowSeat() override;

    void see(const std::string& caption) override { await_next_sight(caption); }
    void see_after(const std::string& caption, int seconds) override;
    void press(const std::string& caption) override;
    void press_for(const std::string& caption, const std::string& outcome) override;
    void fill_in(const std::string& shown, const std::string& text) override;
    void tap(Key key) override { display_.run(key == Key::escape ? "xdotool key Escape" : "xdotool key Return"); }
    void pick_in_file_dialog(const std::string& name) override;
    void kill() override { game_.kill(); }
    void see_it_exit() override;
    void photograph(const std::string& name) override;
    void photograph_intro() override;

    /// Returns within a few milliseconds of the program's first frame.
    void see_first_frame();
    /// What the program's folder holds now.
    sim::Files files() const { return files_in(folder_.path()); }
    const Process& process() const { return game_; }

private:
    Sight take_next_sight();
    Sight await_next_sight(const std::string& caption, std::chrono::seconds more_patience = {});
    /// Acts, and again while the screen stays as it was: the end of a room transition already shows what takes no
    /// input yet.
    void act_until(const std::string& awaited, const std::string& action, const Sight& before,
                   const std::function<bool(const Image&)>& done);
    /// Throws, leaving a screenshot, when it takes too long.
    void wait_for(const std::string& awaited, const std::function<bool()>& condition,
                  std::chrono::seconds more_patience = {});
    void save_screenshot(const std::string& name, const Image& screen) const;
    std::string log() const;

    std::string role_;
    Sights sights_;
    sim::ScratchFolder folder_;
    VirtualDisplay display_;
    Process game_;
};

}  // namespace kestrelan::windowed
