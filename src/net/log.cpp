/*
 * Filters, formats and writes the log lines, and holds back repeats that a peer causes.
 * `zelt_debugger` tests the level first; while a `Blame` has set `cause_`, it also asks `repeats_`
 * whether to write the line, to keep it as a sample or to drop it. `step` later writes the
 * summaries of what was held back.
 */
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
    Repeats::Verdict verdict{.write = true};
    if (cause_) {
        // The kind is made from the unfilled format, so lines that differ only in their values
        // count as repeats.
        const std::string kind = fmt::format("{}\x1f{}", tag, format);
        verdict = repeats_.admit(cause_->address, kind, system_.uptime());
        // With nowhere to keep the line, it is dropped before its values are formatted.
        if (!verdict.keep) return;
    }
    const std::string rest = fmt::format("{} - {} - {}", tag, name_of(level), fmt::vformat(format, values));
    if (verdict.keep) *verdict.keep = rest;  // Before the line goes out, which might log again.
    if (verdict.write) write(rest);
}

void Log::step() const {
    repeats_.flush(
        system_.uptime(),
        [this](std::string_view sample, long count, std::size_t peers) {
            if (sample.empty()) {
                write(fmt::format("zelt_debugger - WARNING - Left out {} lines caused by {} peers in the last second.",
                                  count, peers));
            } else {
                write(fmt::format("{} (and {} more like it in the last second)", sample, count));
            }
        },
        [this](std::string_view line) { write(line); });
}

void Log::write(std::string_view rest) const {
    const std::chrono::hh_mm_ss clock(system_.time_of_day());
    system_.log(fmt::format("MULTIPLAYER ENGINE [{}|{}:{}:{}] {}", system_.uptime().count(), clock.hours().count(),
                            clock.minutes().count(), clock.seconds().count(), rest));
}

bool Log::wants(LogLevel level) const {
    // TRAFFIC shows its own lines alone, without the levels above it; the other settings, apart
    // from NONE, are lower bounds.
    if (config_.debuglevel == LogLevel::TRAFFIC) return level == LogLevel::TRAFFIC;
    return config_.debuglevel != LogLevel::NONE && level >= config_.debuglevel;
}

}  // namespace kestrelan::net
