/*
 * Drives the real program in a window on an X server of its own, inside a scratch folder that
 * holds its files and its log. The seat takes the rehearsal's sights one by one and polls the
 * screen until each appears, clicking where the rehearsal found the caption. A wait that lasts too
 * long saves a screenshot and throws with the log.
 */
#include "window_seat.hpp"

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device.hpp"

namespace kestrelan::desktop_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game counts in frames, so on a busy machine everything takes several times as long.
constexpr auto patience = 240s;
constexpr auto time_between_looks = 100ms;
constexpr auto time_between_clicks = 2s;

/// It listens only on an abstract socket, which belongs to the test's network namespace.
std::string x_server_command(const sim::ScratchFolder& folder) {
    // The server picks a free display number and writes it to standard output, here the file
    // display. With -noreset it keeps its state when the last client leaves, as the short-lived
    // tools do. exec replaces the shell, so the process started is the server itself.
    return "cd '" + folder.path() +
           "' && exec Xvfb -displayfd 1 -noreset -nolisten unix -screen 0 1280x720x24 >display 2>/dev/null";
}

}  // namespace

WindowSeat::WindowSeat(std::string role, const sim::Files& files, Sights sights)
    : role_(std::move(role)), sights_(std::move(sights)), x_server_(x_server_command(folder_)) {
    for (const auto& [name, content] : files.contents) std::ofstream(folder_ / name, std::ios::binary) << content;

    // The line break shows that the number is complete; without it, the 1 of a 12 could be taken
    // for the whole.
    wait_for("the X server", [this] { return read("display").ends_with('\n'); });
    display_ = "DISPLAY=:" + std::to_string(std::stoi(read("display")));
    run_tool("xdotool mousemove 0 0");
    game_.emplace("cd '" + folder_.path() + "' && " + display_ +
                  " LC_ALL=C SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy exec '" KESTRELAN_PROGRAM "' >log 2>&1");
}

void WindowSeat::press(const std::string& caption) {
    const Sight sight = await_next_sight(caption);
    const Vec2 at = sight.box.centre();
    // The pointer leaves again, so that it lights up no button.
    const std::string click =
        "xdotool mousemove " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y)) + " click 1 mousemove 0 0";

    // A button that shows through the end of a room transition takes no click yet.
    auto next_click = Clock::now();
    // Clicks again every two seconds until the sight is gone. A press that leaves the caption's
    // surroundings unchanged would therefore be repeated until the wait fails.
    wait_for("the effect of a click on " + caption, [&] {
        if (Clock::now() >= next_click) {
            run_tool(click);
            next_click = Clock::now() + time_between_clicks;
        }
        return !sight.appears_in(grab_screen());
    });
}

void WindowSeat::see_it_exit() {
    wait_for("the end of the program", [this] { return game_->status().has_value(); });
    if (game_->status() != 0) throw std::runtime_error("The " + role_ + " ended badly:\n" + read("log"));
}

void WindowSeat::photograph(const std::string& name) {
    constexpr int looks_of_rest = 3;
    Sight last{Rect::at({}, frame_size), grab_screen()};
    int still = 0;
    wait_for("a still screen", [&] {
        Image now = grab_screen();
        still = last.appears_in(now) ? still + 1 : 0;
        last.frame = std::move(now);
        return still == looks_of_rest;
    });
    save_screenshot(name);
}

void WindowSeat::save_screenshot(const std::string& name) const {
    run_tool("import -silent -window root " + screenshot_file(name));
}

void WindowSeat::photograph_intro() {
    std::string picture;
    // The screen is grabbed before the log is read, so a picture kept while the log does not yet
    // name the menu was taken before the menu came. The last such picture wins; if the menu is
    // there at the first look, that look is kept.
    wait_for("the main menu", [&] {
        std::string newest = run_tool("import -silent -window root ppm:-");
        const bool in_menu = read("log").find("Popup Text: Welcome") != std::string::npos;
        if (!in_menu || picture.empty()) picture = std::move(newest);
        return in_menu;
    });
    std::ofstream(folder_ / "intro.ppm", std::ios::binary) << picture;
    run_tool("convert '" + folder_ / "intro.ppm" + "' " + screenshot_file("intro"));
}

Sight WindowSeat::await_next_sight(const std::string& caption) {
    // at(0) throws if the scene asks for more sights than the rehearsal recorded. The caption only
    // names the sight in the error message.
    Sight sight = std::move(sights_.at(0));
    sights_.pop_front();
    wait_for(caption, [&] { return sight.appears_in(grab_screen()); });
    return sight;
}

void WindowSeat::wait_for(const std::string& awaited, const std::function<bool()>& condition) {
    for (const auto deadline = Clock::now() + patience; !condition(); std::this_thread::sleep_for(time_between_looks)) {
        if (Clock::now() < deadline) continue;
        // Before the game starts there may be no display yet to take a screenshot of.
        if (game_) save_screenshot("failure");
        throw std::runtime_error("The " + role_ + " waited in vain for " + awaited + ". Its log:\n" + read("log"));
    }
}

std::string WindowSeat::run_tool(const std::string& command) const {
    return output_of(display_ + " " + command);
}

std::string WindowSeat::screenshot_file(const std::string& name) const {
    std::filesystem::create_directories(KESTRELAN_SCREENSHOTS);
    return "'" KESTRELAN_SCREENSHOTS "/" + role_ + "_" + name + ".png'";
}

Image WindowSeat::grab_screen() const {
    const std::string bytes = run_tool("import -silent -window root -depth 8 rgba:-");
    Image image(int(frame_size.x), int(frame_size.y));
    // A screen of 1280x720 at four bytes a pixel gives 3,686,400 bytes. The check keeps the copy
    // below within the image.
    if (bytes.size() != image.pixels.size() * sizeof(Pixel)) throw std::runtime_error("The screen has another size");
    std::memcpy(static_cast<void*>(image.pixels.data()), bytes.data(), bytes.size());
    return image;
}

std::string WindowSeat::read(const std::string& name) const {
    std::ostringstream content;
    // A file that does not exist yet reads as empty, which lets the constructor poll for the
    // display number.
    content << std::ifstream(folder_ / name).rdbuf();
    return content.str();
}

}  // namespace kestrelan::desktop_test
