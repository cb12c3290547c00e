// The real program in a folder and on an X server of its own, played with a real mouse.
#pragma once

#include <functional>
#include <optional>

#include "process.hpp"
#include "seat.hpp"
#include "sim/files.hpp"
#include "sim/scratch_folder.hpp"

namespace kestrelan::desktop_test {

class WindowSeat final : public Seat {
public:
    /// Starts the program on a copy of these files. `role` begins the names of its screenshots.
    WindowSeat(std::string role, const sim::Files& files, Sights sights);

    void see(const std::string& caption) override { await_next_sight(caption); }
    void press(const std::string& caption) override;
    void tap(Key key) override { run_tool(key == Key::escape ? "xdotool key Escape" : "xdotool key Return"); }
    void kill() override { game_->kill(); }
    void see_it_exit() override;
    void photograph(const std::string& name) override;
    void photograph_intro() override;

private:
    Sight await_next_sight(const std::string& caption);
    /// Throws, with the game's log and leaving a screenshot, when it takes too long.
    void wait_for(const std::string& awaited, const std::function<bool()>& condition);
    std::string run_tool(const std::string& command) const;
    void save_screenshot(const std::string& name) const;
    /// Quoted for the shell.
    std::string screenshot_file(const std::string& name) const;
    Image grab_screen() const;
    std::string read(const std::string& name) const;

    std::string role_;
    Sights sights_;
    sim::ScratchFolder folder_;
    Process x_server_;
    std::string display_;
    std::optional<Process> game_;
};

}  // namespace kestrelan::desktop_test
