// What the front end keeps from one screen to the next.
#pragma once

#include <chrono>
#include <string>

#include "runtime/localisation.hpp"

namespace kestrelan::frontend {

struct Globals {
    std::string OnlinePort{};                 // The lobby port as typed, which is the key of a private game.
    std::chrono::milliseconds ShowAdTimer{};  // The uptime after which an interstitial may be loaded.
    runtime::Localisation texts{};
};

}  // namespace kestrelan::frontend
