// The sync layer's lines in the debug output.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "net/config.hpp"
#include "net/identifiers.hpp"
#include "net/repeats.hpp"
#include "platform/system.hpp"

template <>
struct fmt::formatter<kestrelan::Endpoint> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(const kestrelan::Endpoint& peer, format_context& context) const {
        const std::string key = kestrelan::net::peer_key(peer);
        return std::copy(key.begin(), key.end(), context.out());
    }
};

namespace kestrelan::net {

/// A line's `tag` names the operation that logs it. A line that is not written costs no formatting.
class Log {
public:
    /// While it lives, the lines written are put down to a peer, and repeats of a kind are summarised.
    class Blame {
    public:
        Blame(const Log& log, const Endpoint& peer) : log_(log), earlier_(std::exchange(log.cause_, &peer)) {}
        Blame(const Blame&) = delete;
        Blame& operator=(const Blame&) = delete;
        ~Blame() { log_.cause_ = earlier_; }

    private:
        const Log& log_;
        const Endpoint* earlier_;
    };

    template <class... Values>
    using Format = fmt::format_string<const Values&...>;

    Log(platform::System& system, const Config& config) : system_(system), config_(config) {}

    template <class... Values>
    void debug(std::string_view tag, Format<Values...> format, const Values&... values) const {
        zelt_debugger(tag, LogLevel::DEBUG, format, fmt::make_format_args(values...));
    }
    template <class... Values>
    void chat(std::string_view tag, Format<Values...> format, const Values&... values) const {
        zelt_debugger(tag, LogLevel::CHATDEBUG, format, fmt::make_format_args(values...));
    }
    template <class... Values>
    void info(std::string_view tag, Format<Values...> format, const Values&... values) const {
        zelt_debugger(tag, LogLevel::INFO, format, fmt::make_format_args(values...));
    }
    template <class... Values>
    void warning(std::string_view tag, Format<Values...> format, const Values&... values) const {
        zelt_debugger(tag, LogLevel::WARNING, format, fmt::make_format_args(values...));
    }
    template <class... Values>
    void error(std::string_view tag, Format<Values...> format, const Values&... values) const {
        zelt_debugger(tag, LogLevel::ERROR, format, fmt::make_format_args(values...));
    }

    void zelt_debugger(std::string_view tag, LogLevel level, fmt::string_view format,
                       fmt::format_args values = {}) const;
    /// Writes the summaries that are due; once a step.
    void step() const;
    /// The device's uptime, by which the log tells its seconds.
    std::chrono::milliseconds now() const { return system_.uptime(); }

private:
    bool wants(LogLevel level) const;
    /// The line, after the clock.
    void write(std::string_view rest) const;

    platform::System& system_;
    const Config& config_;
    mutable const Endpoint* cause_ = nullptr;
    mutable Repeats repeats_;
};

}  // namespace kestrelan::net
