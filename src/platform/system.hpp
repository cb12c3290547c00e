// The operating system: what it is, its clocks, its debug output and its dialogs.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.hpp"

namespace kestrelan::platform {

enum class SystemType { windows, macos, gnu_linux, windows8_native, ios, android, windows_phone, tizen };

constexpr bool is_mobile(SystemType type) {
    using enum SystemType;
    return type == ios || type == android || type == windows_phone || type == tizen;
}

enum class Orientation { landscape, portrait, landscape_flipped, portrait_flipped };

struct Display {
    Vec2 size{};         // In pixels.
    Vec2 window_size{};  // The display's on a mobile device.
    Orientation orientation = Orientation::landscape;
};

using DateTime = std::chrono::system_clock::time_point;

class System {
public:
    virtual ~System() = default;

    virtual SystemType type() const = 0;
    /// Two lower-case letters.
    virtual std::string language() const = 0;
    virtual Display display() const = 0;
    virtual void set_power_saving(bool on) = 0;

    /// Since the program started.
    virtual std::chrono::milliseconds uptime() const = 0;
    virtual DateTime now() const = 0;
    /// Since midnight on the local clock.
    virtual std::chrono::seconds time_of_day() const = 0;
    /// Another at every call.
    virtual std::uint64_t random_seed() = 0;

    /// One line of debug output.
    virtual void log(std::string_view line) = 0;
    virtual void open_in_browser(std::string_view address) = 0;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// The game draws its message boxes itself; this tells the system that one wants the player's attention.
    virtual void announce(std::string_view message) = 0;

    /// Opens the file dialog unless it is open already, and returns at once. `filter` alternates names and patterns:
    /// "PNG|*.png|GIF|*.gif". False when the system has no file dialog.
    virtual bool choose_file(std::string_view filter) = 0;
    /// The full path that the player chose, once.
    virtual std::optional<std::string> take_chosen_file() = 0;
};

}  // namespace kestrelan::platform
