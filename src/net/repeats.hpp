// Keeps any one peer from filling the log.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::net {

/// Of the lines of one kind that one address causes, the first is written and the rest are counted; once a second a
/// line tells how many there were, until a second goes by without one. Addresses and not endpoints, since a peer may
/// send from any port.
class Repeats {
public:
    using Time = std::chrono::milliseconds;
    /// `sample` is the first line of its kind, or empty for those that were only counted for want of room.
    using Summarise = std::function<void(std::string_view sample, long count)>;

    static constexpr Time period = std::chrono::seconds(1);
    /// Kinds of line, each of one address, that are followed at a time; what comes from others is counted together.
    static constexpr std::size_t followed = 32;

    /// Where to keep the line that is to be written now; null when it has been counted instead.
    std::string* admit(std::string_view address, std::string_view kind, Time now);
    /// Writes the summaries that are due.
    void flush(Time now, const Summarise& summarise);

private:
    struct Kind {
        std::string address;
        std::string kind;
        Time since;
        long count = 0;  // Left out since `since`.
        std::string sample{};
    };

    std::vector<Kind> kinds_;
    Time others_since_{};
    long others_ = 0;
};

}  // namespace kestrelan::net
