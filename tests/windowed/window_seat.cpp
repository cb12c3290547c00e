/*
 * Plays the recorded sights back against the real program: each action takes the next sight from
 * the queue, waits until the display shows its pixels, and sends mouse and keys through xdotool.
 * Captions only name what was awaited in an error; the matching goes by pixels alone. Nearly all
 * waiting runs through wait_for, which looks at intervals and gives up at a deadline. Sights are
 * used up in order, so the calls have to be the same as in the rehearsal.
 */
#include "windowed/window_seat.hpp"

#include <fmt/core.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/desktop/files.hpp"
#include "platform/desktop/picture_codec.hpp"
#include "platform/device.hpp"

namespace kestrelan::windowed {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The game counts in frames, so on a busy machine everything takes several times as long.
constexpr auto patience = 240s;
constexpr auto time_between_looks = 100ms;
constexpr auto time_between_tries = 2s;

/// The folder leads the search path, so that it can hold a stand-in for the file dialog's program.
std::string install_game(const sim::Files& files, const sim::ScratchFolder& folder, const VirtualDisplay& display) {
    write_files(files, folder.path());
    return fmt::format(
        "cd '{0}' && PATH='{0}':$PATH DISPLAY={1} LC_ALL=C SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
        "exec '{2}' >log 2>&1",
        folder.path(), display.name(), KESTRELAN_PROGRAM);
}

/// The pointer leaves again, so that it lights up no button.
std::string click_on(const Sight& sight, const std::string& keystrokes = "") {
    const Vec2 at = sight.box.centre();
    return fmt::format("xdotool mousemove {} {} click 1 {} mousemove 0 0", int(at.x), int(at.y), keystrokes);
}

}  // namespace

// The command needs the folder and the display's name, so game_ has to be declared after both; it
// is then also destroyed before them.
WindowSeat::WindowSeat(std::string role, const sim::Files& files, Sights sights)
    : role_(std::move(role)), sights_(std::move(sights)), game_(install_game(files, folder_, display_)) {}

WindowSeat::~WindowSeat() {
    // The body runs before the members are destroyed, so the folder with the log is still there.
    if (std::uncaught_exceptions() > 0) fmt::print(stderr, "The log of the {}:\n{}\n", role_, log());
}

void WindowSeat::press(const std::string& caption) {
    const Sight button = await_next_sight(caption);
    act_until("the effect of a click on " + caption, click_on(button), button,
              [&](const Image& screen) { return !button.appears_in(screen); });
}

void WindowSeat::press_for(const std::string& caption, const std::string& outcome) {
    const Sight button = await_next_sight(caption);
    // The rehearsal recorded the outcome right after the button, so it is taken before the click,
    // and the wait compares with it alone.
    const Sight after = take_next_sight();
    act_until(outcome, click_on(button), button, [&](const Image& screen) { return after.appears_in(screen); });
}

void WindowSeat::fill_in(const std::string& shown, const std::string& text) {
    const Sight field = await_next_sight(shown);
    const Sight after = take_next_sight();
    // Without --args 1, xdotool would type the words "key Return" too instead of pressing the key.
    // The whole sequence clears the field first, so a repeated try does not double the text.
    const std::string keystrokes =
        fmt::format("key End key --repeat {} BackSpace type --args 1 '{}' key Return", longest_entry, text);
    act_until(text, click_on(field, keystrokes), field, [&](const Image& screen) { return after.appears_in(screen); });
}

void WindowSeat::pick_in_file_dialog(const std::string& name) {
    namespace fs = std::filesystem;
    std::ofstream(folder_ / "zenity") << "#!/bin/sh\necho '" << folder_ / name << "'\n";
    // A newly written file is not executable, and the search path passes over such a file.
    fs::permissions(folder_ / "zenity", fs::perms::owner_all);
}

void WindowSeat::see_it_exit() {
    wait_for("the end of the program", [this] { return game_.status().has_value(); });
    if (game_.status() != 0) throw std::runtime_error("The " + role_ + " ended badly");
}

void WindowSeat::photograph(const std::string& name) {
    constexpr int looks_of_rest = 3;
    Sight last{Rect::at({}, frame_size), display_.grab()};
    int still = 0;
    wait_for("a still screen", [&] {
        Image now = display_.grab();
        // Each look is compared with the one just before it, not with the first, so three looks in
        // a row have to match their predecessors.
        still = last.appears_in(now) ? still + 1 : 0;
        last.frame = std::move(now);
        return still == looks_of_rest;
    });
    save_screenshot(name, last.frame);
}

void WindowSeat::photograph_intro() {
    Image intro = display_.grab();
    wait_for("the main menu", [&] {
        Image newest = display_.grab();
        // The log is read after the picture is taken: if the menu is not in the log even then, the
        // picture shows the intro. The other way round, the menu could open in between and be kept
        // as the intro.
        const bool in_menu = log().find("Popup Text: Welcome") != std::string::npos;
        if (!in_menu) intro = std::move(newest);
        return in_menu;
    });
    save_screenshot("intro", intro);
}

void WindowSeat::see_first_frame() {
    // The last pixel stays black until the program draws there. A program that has died would
    // leave it black for good, hence the look at its status.
    while (display_.grab().pixels.back().color == colors::black) {
        if (game_.status()) throw std::runtime_error("The " + role_ + " ended without a frame");
        std::this_thread::sleep_for(2ms);
    }
}

Sight WindowSeat::take_next_sight() {
    // With no sights left, at() throws, where front() would be undefined.
    Sight sight = std::move(sights_.at(0));
    sights_.pop_front();
    return sight;
}

void WindowSeat::see_after(const std::string& caption, int seconds) {
    // As slow as everything else on a busy machine.
    await_next_sight(caption, std::chrono::seconds(seconds) * (patience / 60s));
}

// The sight is taken before the wait and returned, so that a caller can click on its box or check
// later whether it is still there.
Sight WindowSeat::await_next_sight(const std::string& caption, std::chrono::seconds more_patience) {
    Sight sight = take_next_sight();
    wait_for(
        caption, [&] { return sight.appears_in(display_.grab()); }, more_patience);
    return sight;
}

void WindowSeat::act_until(const std::string& awaited, const std::string& action, const Sight& before,
                           const std::function<bool(const Image&)>& done) {
    Clock::time_point next_try;
    const auto act = [&] {
        display_.run(action);
        // Counted from the end of the action, so a slow xdotool does not bring the next try
        // closer.
        next_try = Clock::now() + time_between_tries;
    };
    act();
    wait_for(awaited, [&] {
        const Image screen = display_.grab();
        if (done(screen)) return true;
        // The action is repeated only while the old picture still stands. Once the screen has
        // begun to change, a second click could land on whatever comes next.
        if (Clock::now() >= next_try && before.appears_in(screen)) act();
        return false;
    });
}

void WindowSeat::wait_for(const std::string& awaited, const std::function<bool()>& condition,
                          std::chrono::seconds more_patience) {
    // The condition is tested before the clock, so it gets at least one look, and one that holds
    // late still counts. For see_after with 30 seconds, the deadline lies 240 + 30 * 4 = 360
    // seconds ahead.
    for (const auto deadline = Clock::now() + patience + more_patience; !condition();
         std::this_thread::sleep_for(time_between_looks)) {
        if (Clock::now() < deadline) continue;
        save_screenshot("failure", display_.grab());
        throw std::runtime_error("The " + role_ + " waited in vain for " + awaited);
    }
}

void WindowSeat::save_screenshot(const std::string& name, const Image& screen) const {
    std::filesystem::create_directories(KESTRELAN_SCREENSHOTS);
    std::ofstream(fmt::format("{}/{}_{}.png", KESTRELAN_SCREENSHOTS, role_, name), std::ios::binary)
        << platform::desktop::make_picture_codec()->encode_png(screen).value();
}

std::string WindowSeat::log() const {
    return platform::desktop::make_files(folder_.path())->read("log").value_or("");
}

}  // namespace kestrelan::windowed
