#include "net/repeats.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "net/tables.hpp"

namespace kestrelan::net {

namespace bounds = tables::log;

Repeats::Repeats()
    : followed_(bounds::followed),
      waiting_(bounds::waiting),
      writers_(bounds::writers),
      left_out_by_(bounds::writers) {}

Repeats::Verdict Repeats::admit(std::string_view address, std::string_view kind, Time now) {
    std::pair<std::string, std::string> key(address, kind);
    if (followed_.update(key, [](Followed& followed) { ++followed.count; })) {
        followed_.touch(key, now);
        return {};
    }
    // A waiting line is not touched: the one that came first is the first to be written.
    if (waiting_.update(key, [](Waiting& waiting) { ++waiting.count; })) return {};

    const std::string& from = key.first;
    const bool newcomer = !writers_.contains(from);
    if (may_write_first_line(from, now)) {
        const auto outcome = followed_.admit(key, from, now, Standing::stranger, Followed{.told = now});
        if (outcome.displaced && outcome.displaced->value.count > 0) {
            leave_out(outcome.displaced->address, outcome.displaced->value.count);
        }
        Verdict verdict{.write = true};
        followed_.update(key, [&](Followed& followed) { verdict.keep = &followed.sample; });
        return verdict;  // Written even when it can't be followed.
    }
    const auto outcome = waiting_.admit(key, from, now, Standing::stranger, Waiting{.newcomer = newcomer, .came = now});
    if (outcome.displaced) leave_out(outcome.displaced->address, outcome.displaced->value.count + 1);
    if (!outcome.placed) {
        leave_out(from, 1);
        return {};
    }
    Verdict verdict;
    waiting_.update(key, [&](Waiting& waiting) { verdict.keep = &waiting.line; });
    return verdict;
}

/// A newcomer's first line draws on a budget that busy addresses can't touch; each kind after an address's first draws
/// on a smaller one.
bool Repeats::may_write_first_line(const std::string& address, Time now) {
    if (now - period_began_ >= period) {
        period_began_ = now;
        newcomers_written_ = known_written_ = 0;
    }
    if (!writers_.contains(address)) {
        if (newcomers_written_ >= bounds::newcomers_first_lines) return false;
        if (!writers_.admit(address, address, now, Standing::stranger, Written{.since = now}).placed) return false;
        ++newcomers_written_;
        return true;
    }
    writers_.touch(address, now);
    if (known_written_ >= bounds::known_first_lines) return false;
    ++known_written_;
    return true;
}

void Repeats::leave_out(std::string_view address, long count) {
    left_out_ += count;
    left_out_by_.admit(std::string(address), address, Time{});
}

void Repeats::write_waiting(Time now, const Write& write) {
    // A newcomer's before a known address's, and of each the quietest first: a crowd of busy peers goes last.
    struct Next {
        bool known;
        long count;
        Time came;
        std::pair<std::string, std::string> key;
    };
    std::vector<Next> next;
    waiting_.for_each([&](const auto& entry) {
        next.push_back({!entry.value.newcomer, entry.value.count, entry.value.came, entry.key});
    });
    std::ranges::sort(next, [](const Next& one, const Next& other) {
        return std::tie(one.known, one.count, one.came) < std::tie(other.known, other.count, other.came);
    });
    for (const Next& line : next) {
        if (!may_write_first_line(line.key.first, now)) continue;
        auto waited = waiting_.erase(line.key);
        write(waited->value.line);
        followed_.admit(line.key, line.key.first, now, Standing::stranger,
                        Followed{.told = now, .count = waited->value.count, .sample = waited->value.line});
    }
}

void Repeats::flush(Time now, const Summarise& summarise, const Write& write) {
    writers_.expire(now);
    if (now - period_began_ < period) return;
    period_began_ = now;
    newcomers_written_ = known_written_ = 0;
    write_waiting(now, write);

    // Of the kinds that have repeated, those told longest ago are told alone; the rest go into one line.
    struct Due {
        Time told;
        std::pair<std::string, std::string> key;
    };
    std::vector<Due> due;
    followed_.for_each([&](const auto& entry) {
        if (entry.value.count > 0) due.push_back({entry.value.told, entry.key});
    });
    std::ranges::sort(due, [](const Due& one, const Due& other) { return one.told < other.told; });
    for (std::size_t i = 0; i < due.size(); ++i) {
        followed_.update(due[i].key, [&](Followed& followed) {
            if (i < bounds::summaries) {
                summarise(followed.sample, followed.count, 1);
                followed.told = now;
            } else {
                leave_out(due[i].key.first, followed.count);
            }
            followed.count = 0;
        });
    }
    // A kind that has not come again for a second is forgotten: its next line is written.
    followed_.erase_if([&](const auto& entry) { return entry.value.count == 0 && now - entry.active >= period; });

    if (left_out_ > 0) summarise("", left_out_, left_out_by_.size());
    left_out_ = 0;
    left_out_by_.erase_if([](const auto&) { return true; });
}

}  // namespace kestrelan::net
