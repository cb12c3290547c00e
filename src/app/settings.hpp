// What whoever builds the game decides.
#pragma once

#include <string>

#include "net/config.hpp"

namespace kestrelan::app {

struct Settings {
    std::string master_ip;
    std::string store_url;
    std::string ad_unit;
    net::Config sync{};  // Its master's address is `master_ip`.
};

/// From the CMake settings KESTRELAN_MASTER_IP, KESTRELAN_STORE_URL and KESTRELAN_AD_UNIT.
Settings build_settings();

}  // namespace kestrelan::app
