// The log's summaries of what peers cause: each kind's first line, then counts, a few lines a second.
#include <gmock/gmock.h>

#include <algorithm>

#include "net/log.hpp"
#include "sim/controls.hpp"
#include "sim/system.hpp"

namespace kestrelan::net {
namespace {

using namespace std::chrono_literals;

struct Summaries : testing::Test {
    /// A line that a peer causes, at the current time.
    void caused(const std::string& address, std::string_view tag, Log::Format<int> format, int value) {
        const Endpoint peer{address, 4000};
        const Log::Blame blame(log, peer);
        log.info(tag, format, value);
    }
    /// Moves the clock on and writes what is due.
    void later(std::chrono::milliseconds time) {
        system.skipped_time += time;
        log.step();
    }
    long lines_with(std::string_view text) const {
        return std::ranges::count_if(system.log_lines,
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    sim::Controls controls;
    sim::System system{{}, controls};
    Config config{.debuglevel = LogLevel::DEBUG};
    Log log{system, config};
};

TEST_F(Summaries, TellKindsApartByTagAndFormat) {
    caused("10.0.0.1", "tag", "one {}", 1);
    caused("10.0.0.1", "tag", "two {}", 2);
    caused("10.0.0.1", "other", "one {}", 3);
    caused("10.0.0.2", "tag", "one {}", 4);
    caused("10.0.0.1", "tag", "one {}", 5);
    EXPECT_EQ(lines_with(" - INFO - "), 4);
    EXPECT_EQ(lines_with("one 5"), 0);

    later(1s);
    EXPECT_EQ(lines_with("tag - INFO - one 1 (and 1 more like it in the last second)"), 1);
    later(1s);
    later(1s);
    caused("10.0.0.1", "tag", "one {}", 6);
    EXPECT_EQ(lines_with("one 6"), 1) << "a kind quiet for a second is written again";
}

TEST_F(Summaries, ANewcomersLineBetweenFlushesLeavesTheNextSummaryOnTime) {
    const std::string summary = "one 1 (and 1 more like it in the last second)";
    caused("10.0.0.1", "tag", "one {}", 1);
    later(500ms);
    caused("10.0.0.1", "tag", "one {}", 2);
    later(500ms);
    EXPECT_EQ(lines_with(summary), 1);
    caused("10.0.0.1", "tag", "one {}", 3);
    later(500ms);
    caused("10.0.0.2", "other", "new {}", 4);
    EXPECT_EQ(lines_with("new 4"), 1);
    later(500ms);
    EXPECT_EQ(lines_with(summary), 2) << "a second after the last summary";
}

// Forty addresses, each causing three kinds twenty times a second, and then none.
TEST_F(Summaries, OfACrowdComeAFewLinesASecondAndNoneOnceItHasGone) {
    const auto crowd = [&](int seconds) {
        for (int tick = 0; tick < 20 * seconds; ++tick) {
            for (int peer = 0; peer < 40; ++peer) {
                const std::string address = "10.1.0." + std::to_string(peer);
                caused(address, "a", "first {}", tick);
                caused(address, "b", "second {}", tick);
                caused(address, "c", "third {}", tick);
            }
            later(50ms);
        }
    };
    crowd(120);  // Long enough for every first line to have come out.
    const auto first_lines = [&](std::string_view text) {
        return std::ranges::count_if(system.log_lines, [&](const std::string& line) { return line.ends_with(text); });
    };
    EXPECT_EQ(first_lines("first 0"), 40);
    EXPECT_EQ(first_lines("third 0"), 40);

    const std::size_t before = system.log_lines.size();
    crowd(5);
    EXPECT_LE(system.log_lines.size() - before, 5U * 3);
    EXPECT_GE(lines_with("Left out"), 5);

    const long left_out = lines_with("Left out");
    later(1s);
    later(1s);
    const long at_the_end = lines_with("Left out");
    EXPECT_LE(at_the_end - left_out, 1);
    for (int step = 0; step < 60; ++step) later(50ms);
    EXPECT_EQ(lines_with("Left out"), at_the_end) << "nothing more is left out";
}

// A new address every 16 ms, each causing one line between two flushes, for over a minute: a newcomer's line just after
// a second had passed once began the next second itself, so that the flush found none due and wrote nothing.
TEST_F(Summaries, ATrickleOfNewcomersBetweenFlushesHoldsNothingBack) {
    for (const int per_frame : {1, 10}) {
        SCOPED_TRACE(per_frame);
        const std::size_t before = system.log_lines.size();
        const long summaries_before = lines_with("more like it in the last second");
        int newcomer = 0;
        bool joiner_seen = false;
        int joiner_waited = -1;
        for (int frame = 0; frame < 70 * 60; ++frame) {
            system.skipped_time += 8ms;
            for (int i = 0; i < per_frame; ++i, ++newcomer) {
                caused("10.2." + std::to_string(newcomer / 250 % 250) + '.' + std::to_string(newcomer % 250), "cut",
                       "cut short {}", newcomer);
            }
            caused("10.0.0.1", "busy", "busy {}", frame);  // Honest and busy: summarised once a second.
            if (frame == 30 * 60) caused("10.0.0.1", "joiner", "CONNECTED {}", per_frame);
            if (!joiner_seen && frame >= 30 * 60) {
                joiner_seen = lines_with("CONNECTED " + std::to_string(per_frame)) == 1;
                if (joiner_seen) joiner_waited = frame - 30 * 60;
            }
            later(8ms);
        }
        EXPECT_TRUE(joiner_seen);
        // An address that has caused lines all along, counted as repeats, is no newcomer: its budget is its own.
        EXPECT_EQ(joiner_waited, 0) << "frames before the honest address's new line was written";
        EXPECT_GE(lines_with("more like it in the last second") - summaries_before, 65) << "one a second";
        // A second's budgets, its summaries and the one line of what was left out: the log stays short.
        EXPECT_LE(system.log_lines.size() - before, 70U * (8 + 2 + 2 + 1) + 8);
    }
}

}  // namespace
}  // namespace kestrelan::net
