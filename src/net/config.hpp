// The sync layer's settings.
#pragma once

#include <cstdint>
#include <string>

#include "platform/device.hpp"

namespace kestrelan::net {

enum class LogLevel { NONE = -1, DEBUG, TRAFFIC, CHATDEBUG, INFO, WARNING, ERROR };

/// What a client announces.
inline constexpr int version = 1301;
/// A host admits the hundred versions from this one on.
inline constexpr int version_mayor = 1300;

/// Durations are in steps.
struct Config {
    LogLevel debuglevel = LogLevel::INFO;
    bool debugoverlay = false;
    int socketpick = 3;     // The host's socket: 3 is bound to the hosted port, 2 to any.
    bool use_nubra = true;  // Without effect while no punch layer is attached.
    std::string nubra_master_ip{};
    std::uint16_t nubra_master_port = 6510;
    bool nubra_provide_server_port = true;
    bool upnp_enabled = true;
    int nubra_rctintv = 180 * steps_per_second;
    int global_timeout = 5 * steps_per_second;
    int global_punch_stage_timeout = 1 * steps_per_second;
    int lan_interval = 15 * steps_per_second;
    std::string gamename = "kestrelan_100";
    int config_version = 1;
};

}  // namespace kestrelan::net
