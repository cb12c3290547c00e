#include "net/log.hpp"

#include <chrono>

namespace kestrelan::net {
namespace {

std::string_view name_of(LogLevel level) {
    switch (level) {
        case LogLevel::NONE: return "NONE";
        case LogLevel::DEBUG: return "DEBUG";
        case LogLevel::TRAFFIC: return "TRAFFIC";
        case LogLevel::CHATDEBUG: return "CHATDEBUG";
        case LogLevel::INFO: return "INFO";
        case LogLevel::WARNING: return "WARNING";
        case LogLevel::ERROR: return "ERROR";
    }
    return "UNKNOWN";
}

}  // namespace

void Log::zelt_debugger(std::string_view tag, LogLevel level, fmt::string_view format, fmt::format_args values) const {
    if (!wants(level)) return;
    const std::chrono::hh_mm_ss clock(system_.time_of_day());
    system_.log(fmt::format("MULTIPLAYER ENGINE [{}|{}:{}:{}] {} - {} - {}", system_.uptime().count(),
                            clock.hours().count(), clock.minutes().count(), clock.seconds().count(), tag,
                            name_of(level), fmt::vformat(format, values)));
}

bool Log::wants(LogLevel level) const {
    if (config_.debuglevel == LogLevel::TRAFFIC) return level == LogLevel::TRAFFIC;
    return config_.debuglevel != LogLevel::NONE && level >= config_.debuglevel;
}

}  // namespace kestrelan::net
