// Keeps peers from filling the log, however many there are.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "net/admission.hpp"

namespace kestrelan::net {

/// Of the lines of one kind that one address causes, the first is written and the rest are counted. Once a second the
/// kinds that have waited longest are told with their sample and count, and the rest in one line; a kind that has
/// been quiet for a second is forgotten, so its next line is a first line again. First lines are bounded in each
/// second: those of an address that has caused none lately have a budget of their own, which no crowd of busy addresses
/// can spend. Addresses and not endpoints, since a peer may send from any port.
class Repeats {
public:
    using Time = std::chrono::milliseconds;
    /// `sample` is a line that was written, and `count` the lines like it since; an empty sample stands for the lines
    /// of `peers` addresses that are told together.
    using Summarise = std::function<void(std::string_view sample, long count, std::size_t peers)>;

    static constexpr Time period = std::chrono::seconds(1);

    using Write = std::function<void(std::string_view line)>;

    struct Verdict {
        std::string* keep = nullptr;  // Where the line is to be kept; null when it has only been counted.
        bool write = false;           // Whether to write it now; otherwise it waits, and `flush` writes it.
    };

    Repeats();

    /// What to do with a line. A kind is its tag and its format together.
    Verdict admit(std::string_view address, std::string_view kind, Time now);
    /// Writes the waiting first lines and the summaries that are due.
    void flush(Time now, const Summarise& summarise, const Write& write);

private:
    struct Followed {
        Time told{};     // When it was last told.
        long count = 0;  // Counted since.
        std::string sample{};
    };

    struct Waiting {
        std::string line{};
        bool newcomer = false;
        Time came{};
        long count = 0;  // Lines like it since.
    };

    bool may_write_first_line(bool newcomer);
    void write_waiting(Time now, const Write& write);
    void leave_out(std::string_view address, long count);

    Admission<std::pair<std::string, std::string>, Followed> followed_;
    Admission<std::pair<std::string, std::string>, Waiting> waiting_;
    Admission<std::string, std::monostate> writers_;  // Who has caused lines lately.
    Time period_began_{};
    int newcomers_written_ = 0;  // First lines in this period.
    int known_written_ = 0;
    long left_out_ = 0;  // Lines counted for want of room, and of kinds not told alone, since the last summary.
    Admission<std::string, char> left_out_by_;  // Their addresses.
};

}  // namespace kestrelan::net
