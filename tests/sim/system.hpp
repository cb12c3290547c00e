// A simulated operating system with its dialogs and extensions, which keep a record of what they were asked.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "runtime/random.hpp"
#include "sim/controls.hpp"

namespace kestrelan::sim {

struct DeviceSetup {
    std::uint64_t seed = 1;
    platform::SystemType system = platform::SystemType::gnu_linux;
    std::string language = "en";
    Vec2 display_size = frame_size;
};

/// Its clocks move with the game's frames, from 09:05:07.
class System final : public platform::System {
public:
    System(const DeviceSetup& setup, const Controls& controls);

    /// Whether a line of the log holds the text, and how many do.
    bool logged(std::string_view text) const { return times_logged(text) > 0; }
    int times_logged(std::string_view text) const;

    std::vector<std::string> log_lines;
    std::vector<std::string> opened_addresses;
    platform::Display current_display;
    bool power_saving = true;
    std::chrono::milliseconds skipped_time{};  // Added to every clock.

    platform::SystemType type() const override { return setup_.system; }
    std::string language() const override { return setup_.language; }
    platform::Display display() const override { return current_display; }
    void set_power_saving(bool on) override { power_saving = on; }
    std::chrono::milliseconds uptime() const override;
    platform::DateTime now() const override;
    std::chrono::seconds time_of_day() const override;
    std::uint64_t random_seed() override { return seeds_(); }
    void log(std::string_view line) override { log_lines.emplace_back(line); }
    void open_in_browser(std::string_view address) override { opened_addresses.emplace_back(address); }

private:
    DeviceSetup setup_;
    const Controls& controls_;
    runtime::Random seeds_;
};

class Dialogs final : public platform::Dialogs {
public:
    std::vector<std::string> messages;  // Every message box, in order.
    bool has_file_dialog = true;
    std::optional<std::string> file_to_choose;  // What the player picks in the next file dialog; none cancels it.
    std::vector<std::string> filters;           // One for each file dialog.

    void announce(std::string_view message) override { messages.emplace_back(message); }
    bool choose_file(std::string_view filter) override;
    std::optional<std::string> take_chosen_file() override;

private:
    std::optional<std::string> chosen_;
};

/// All four extensions in one.
class Extensions final : public platform::PhotoCamera,
                         public platform::AdNetwork,
                         public platform::PortMapper,
                         public platform::ProcessLauncher {
public:
    std::vector<std::string> calls;  // Each as "Upnp_add(6510, 10.0.0.2)".
    bool has_camera = true;
    std::optional<std::string> new_picture_file;
    std::deque<platform::ExtensionEvent> events;

    bool present() const override { return has_camera; }
    void open_preview() override;
    std::optional<std::string> take_picture_file() override;
    void initialise(std::string_view ad_unit) override;
    void load_interstitial() override;
    void Upnp_add(std::uint16_t port, std::string_view local_address) override;
    void Upnp_remove(std::uint16_t port) override;
    std::optional<platform::ExtensionEvent> take_event() override;
    void load(std::string_view library) override;
    void release(std::string_view library) override;
    void ProcessLaunch(std::string_view file, std::string_view directory, std::string_view arguments) override;
    void ProgramLaunch(std::string_view file, std::string_view directory, std::string_view arguments,
                       int flag) override;
};

}  // namespace kestrelan::sim
