/*
 * Stands in for the system's clock, log, file dialog and extensions. Time follows from the frames
 * that the controls have counted plus what a test skips, never from the real clock, so runs can be
 * repeated exactly. A test sets the answers beforehand, such as a file to choose or events, and
 * each is handed out once. Extension calls only leave a line of text in `calls`, in the order they
 * were made.
 */
#include "sim/system.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "runtime/text.hpp"

namespace kestrelan::sim {

using namespace std::chrono_literals;

System::System(const DeviceSetup& setup, const Controls& controls)
    : current_display{setup.display_size, setup.display_size}, setup_(setup), controls_(controls), seeds_(setup.seed) {}

int System::times_logged(std::string_view text) const {
    return int(std::count_if(log_lines.begin(), log_lines.end(),
                             [&](const std::string& line) { return runtime::contains(line, text); }));
}

std::chrono::milliseconds System::uptime() const {
    // Multiplies first, since whole-number division would lose parts of a second: at 60 steps a
    // second, 90 frames give 1500 ms and not 1000.
    return std::chrono::milliseconds(controls_.frames() * 1000 / steps_per_second) + skipped_time;
}

platform::DateTime System::now() const {
    // Every run begins on the same day at 09:05:07 UTC; after 1500 ms of uptime it is 09:05:08.5.
    constexpr std::chrono::sys_days day = 2026y / std::chrono::June / 1;
    return day + 9h + 5min + 7s + uptime();
}

std::chrono::seconds System::time_of_day() const {
    // The epoch began at midnight UTC, so the remainder by 24 hours is the time since midnight:
    // 32707 s at the start. It goes round to 0 when a run passes midnight.
    return std::chrono::floor<std::chrono::seconds>(now().time_since_epoch()) % 24h;
}

bool Dialogs::choose_file(std::string_view filter) {
    if (!has_file_dialog) return false;
    filters.emplace_back(filter);
    // Uses up the prepared file, so a second dialog without a new one ends with nothing chosen. An
    // earlier choice that nobody took is overwritten.
    chosen_ = std::exchange(file_to_choose, std::nullopt);
    return true;
}

std::optional<std::string> Dialogs::take_chosen_file() {
    return std::exchange(chosen_, std::nullopt);
}

void Extensions::open_preview() {
    calls.push_back("open_preview()");
}

std::optional<std::string> Extensions::take_picture_file() {
    return std::exchange(new_picture_file, std::nullopt);
}

void Extensions::initialise(std::string_view ad_unit) {
    calls.push_back(fmt::format("initialise({})", ad_unit));
}

void Extensions::load_interstitial() {
    calls.push_back("load_interstitial()");
}

void Extensions::Upnp_add(std::uint16_t port, std::string_view local_address) {
    calls.push_back(fmt::format("Upnp_add({}, {})", port, local_address));
}

void Extensions::Upnp_remove(std::uint16_t port) {
    calls.push_back(fmt::format("Upnp_remove({})", port));
}

std::optional<platform::ExtensionEvent> Extensions::take_event() {
    if (events.empty()) return std::nullopt;
    // Moved out before pop_front, which destroys the element that front refers to.
    auto event = std::move(events.front());
    events.pop_front();
    return event;
}

void Extensions::load(std::string_view library) {
    calls.push_back(fmt::format("load({})", library));
}

void Extensions::release(std::string_view library) {
    calls.push_back(fmt::format("release({})", library));
}

void Extensions::ProcessLaunch(std::string_view file, std::string_view directory, std::string_view arguments) {
    calls.push_back(fmt::format("ProcessLaunch({}, {}, {})", file, directory, arguments));
}

void Extensions::ProgramLaunch(std::string_view file, std::string_view directory, std::string_view arguments,
                               int flag) {
    calls.push_back(fmt::format("ProgramLaunch({}, {}, {}, {})", file, directory, arguments, flag));
}

}  // namespace kestrelan::sim
