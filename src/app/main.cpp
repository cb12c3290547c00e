// The desktop program: one game, stepped at a fixed rate until it ends.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/game.hpp"
#include "platform/desktop/device.hpp"

namespace kestrelan {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto step_time = Clock::duration(std::chrono::seconds(1)) / steps_per_second;

// A slow frame is made up for by the next ones, but after a longer stall the game goes on rather than race.
constexpr auto most_to_catch_up = 6 * step_time;

void run(platform::Device& device) {
    app::Game game(device);
    for (auto due = Clock::now(); game.frame();) {
        due = std::max(due + step_time, Clock::now() - most_to_catch_up);
        std::this_thread::sleep_until(due);
    }
}

std::unique_ptr<platform::Device> open_device() {
    try {
        return platform::desktop::make_device();
    } catch (const std::runtime_error& error) {
        std::cerr << "Kestrelan can't start: " << error.what() << ".\n";
        return nullptr;
    }
}

}  // namespace
}  // namespace kestrelan

int main() {
    const auto device = kestrelan::open_device();
    if (!device) return EXIT_FAILURE;
    kestrelan::run(*device);
}
