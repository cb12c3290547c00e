/*
 * Reads the clocks, the locale and the random source straight from the operating system, and gets
 * sizes and attention from the window. The system and the dialogs hold plain references to that
 * window, and the dialogs also to the system they log through, so the window must outlive both and
 * the system must outlive the dialogs.
 */
#include "platform/desktop/system.hpp"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>

#include "platform/desktop/file_dialog.hpp"
#include "platform/desktop/window.hpp"

namespace kestrelan::platform::desktop {
namespace {

using namespace std::chrono;

class LinuxSystem final : public System {
public:
    explicit LinuxSystem(Window& window) : window_(window) {}

    SystemType type() const override { return SystemType::gnu_linux; }

    // The first variable that is set and not empty decides, even when it holds no usable code. Its
    // leading lowercase letters count only if there are exactly two: "de_DE.UTF-8" gives "de",
    // while "C" and "nds_DE" give "en".
    std::string language() const override {
        for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* locale = std::getenv(variable);
            if (!locale || !*locale) continue;
            const std::string code(locale, std::strspn(locale, "abcdefghijklmnopqrstuvwxyz"));
            return code.size() == 2 ? code : "en";
        }
        return "en";
    }

    Display display() const override {
        const Vec2 size = window_.display_size();
        return {size, window_.size_in_pixels(), size.x < size.y ? Orientation::portrait : Orientation::landscape};
    }

    void set_power_saving(bool on) override { on ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }

    // Counts from this object's construction on the steady clock, so setting the machine's time
    // doesn't disturb it.
    milliseconds uptime() const override { return duration_cast<milliseconds>(steady_clock::now() - started_); }
    DateTime now() const override { return system_clock::now(); }

    // The local wall clock as seconds since midnight: 13:05:09 gives 46800 + 300 + 9 = 47109.
    seconds time_of_day() const override {
        const std::time_t time = system_clock::to_time_t(now());
        std::tm local{};
        localtime_r(&time, &local);
        return hours(local.tm_hour) + minutes(local.tm_min) + seconds(local.tm_sec);
    }

    std::uint64_t random_seed() override {
        std::random_device entropy;
        return std::uniform_int_distribution<std::uint64_t>()(entropy);
    }

    // `std::endl` flushes, so a line is out even if the game crashes right after it.
    void log(std::string_view line) override { std::cout << line << std::endl; }

    void open_in_browser(std::string_view address) override {
        // Finished children are dropped only here, so the last ones stay in the list until another
        // address is opened.
        std::erase_if(browsers_, [](const auto& browser) { return !browser->running(); });
        if (auto browser = ChildProcess::start({"xdg-open", std::string(address)})) {
            browsers_.push_back(std::move(browser));
        } else {
            log("No browser can be opened: xdg-open is not installed.");
        }
    }

private:
    Window& window_;
    steady_clock::time_point started_ = steady_clock::now();
    std::vector<std::unique_ptr<ChildProcess>> browsers_;
};

class DesktopDialogs final : public Dialogs {
public:
    DesktopDialogs(Window& window, System& system) : window_(window), system_(system) {}

    void announce(std::string_view message) override {
        system_.log("Message: " + std::string(message));
        window_.ask_for_attention();
    }

    bool choose_file(std::string_view filter) override { return file_dialog_.choose_file(filter); }
    std::optional<std::string> take_chosen_file() override { return file_dialog_.take_chosen_file(); }

private:
    Window& window_;
    System& system_;
    FileDialog file_dialog_;
};

}  // namespace

std::unique_ptr<System> make_system(Window& window) {
    return std::make_unique<LinuxSystem>(window);
}

std::unique_ptr<Dialogs> make_dialogs(Window& window, System& system) {
    return std::make_unique<DesktopDialogs>(window, system);
}

}  // namespace kestrelan::platform::desktop
