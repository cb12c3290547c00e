// Waiting for what the real system does in its own time.
#pragma once

#include <chrono>
#include <thread>

namespace kestrelan::platform::desktop {

/// Asks again and again, for ten seconds at most.
bool eventually(auto has_happened) {
    using namespace std::chrono;
    for (const auto limit = steady_clock::now() + 10s; steady_clock::now() < limit; std::this_thread::sleep_for(1ms)) {
        if (has_happened()) return true;
    }
    return false;
}

}  // namespace kestrelan::platform::desktop
