/*
 * Reads the arguments into Options, or gives nothing if a name is unknown, a number is missing or
 * a value is out of range. Each name is tried as a switch first, and otherwise takes the argument
 * after it as its number. An option given twice keeps its last value.
 */
#include "options.hpp"

#include <algorithm>
#include <limits>
#include <thread>

#include "runtime/text.hpp"

namespace kestrelan::soak {
namespace {

bool set_switch(Options& options, std::string_view name) {
    // The assignment yields true, so one expression sets the switch and reports it as known.
    if (name == "--deck-present") return options.deck_present = true;
    if (name == "--calm") return options.calm = true;
    if (name == "--log") return options.log = true;
    return false;
}

// The number is already known not to be negative. One that fails its range falls through to the
// last branch and is refused like an unknown name.
bool set_number(Options& options, std::string_view name, int number) {
    if (name == "--seed") {
        options.seed = std::uint64_t(number);
    } else if (name == "--games" && number > 0) {
        options.games = number;
    } else if (name == "--jobs" && number > 0) {
        options.jobs = number;
    } else if (name == "--loss" && number <= 100) {
        options.link.loss = number / 100.0;
    } else if (name == "--duplicate" && number <= 100) {
        options.link.duplication = number / 100.0;
    } else if (name == "--delay") {
        options.link.delay = std::chrono::milliseconds(number);
    } else if (name == "--jitter") {
        options.link.jitter = std::chrono::milliseconds(number);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::optional<Options> parse_options(std::span<char* const> arguments) {
    // hardware_concurrency() may return 0 when it cannot tell, and there has to be at least one
    // job.
    Options options{.jobs = std::max(1, int(std::thread::hardware_concurrency()))};
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view name = *next++;
        if (set_switch(options, name)) continue;
        if (next == arguments.end()) return std::nullopt;
        const auto number = runtime::parse_whole(*next++, 0, std::numeric_limits<int>::max());
        if (!number || !set_number(options, name, *number)) return std::nullopt;
    }
    return options;
}

}  // namespace kestrelan::soak
