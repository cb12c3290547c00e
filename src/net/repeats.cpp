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
    const std::string& from = key.first;
    // Whatever it causes, counted or written, keeps an address among those that have caused lines lately.
    const bool newcomer = !writers_.touch(from, now);
    if (newcomer) writers_.admit(from, from, now);
    if (followed_.update(key, [](Followed& followed) { ++followed.count; })) {
        followed_.touch(key, now);
        return {};
    }
    // A waiting line is not touched: the one that came first is the first to be written.
    if (waiting_.update(key, [](Waiting& waiting) { ++waiting.count; })) return {};

    if (may_write_first_line(newcomer)) {
        const auto outcome = followed_.admit(key, from, now, Standing::stranger, Followed{.told = now});
        if (outcome.displaced && outcome.displaced->value.count > 0) {
            leave_out(outcome.displaced->address, outcome.displaced->value.count);
        }
        Verdict verdict{.write = true};
        followed_.update(key, [&](Followed& followed) { verdict.keep = &followed.sample; });
        return verdict;  // Written even when it can't be followed.
    }
    // Shared out by kind rather than by address: a crowd of addresses causing one kind of line yields to a lone one.
    const auto outcome =
        waiting_.admit(key, key.second, now, Standing::stranger, Waiting{.newcomer = newcomer, .came = now});
    if (outcome.displaced) leave_out(outcome.displaced->key.first, outcome.displaced->value.count + 1);
    if (!outcome.placed) {
        leave_out(from, 1);
        return {};
    }
    Verdict verdict;
    waiting_.update(key, [&](Waiting& waiting) { verdict.keep = &waiting.line; });
    return verdict;
}

/// The first line of an address that has caused none lately draws on a budget that busy addresses can't touch; each
/// kind after an address's first draws on a smaller one, which a trickle of newcomers that each cause one line can't
/// touch. Only the flush begins a new period: a line between two flushes that began it would hold the flush back, and
/// a trickle of newcomers would hold it back for good.
bool Repeats::may_write_first_line(bool newcomer) {
    int& written = newcomer ? newcomers_written_ : known_written_;
    if (written >= (newcomer ? bounds::newcomers_first_lines : bounds::known_first_lines)) return false;
    ++written;
    return true;
}

void Repeats::leave_out(std::string_view address, long count) {
    left_out_ += count;
    left_out_by_.admit(std::string(address), address, Time{});
}

void Repeats::write_waiting(Time now, const Write& write) {
    // A newcomer's before a known address's; of each, those of a kind that fewer addresses wait with, so that a crowd
    // of one kind of line, such as a trickle of newcomers each causing one, goes after a lone peer's; then the
    // quietest first, so that a crowd of busy peers goes last.
    struct Next {
        bool known;
        std::size_t crowd;
        long count;
        Time came;
        std::pair<std::string, std::string> key;
    };
    std::vector<Next> next;
    waiting_.for_each([&](const auto& entry) {
        next.push_back({!entry.value.newcomer, waiting_.held_by(entry.key.second), entry.value.count, entry.value.came,
                        entry.key});
    });
    std::ranges::sort(next, [](const Next& one, const Next& other) {
        return std::tie(one.known, one.crowd, one.count, one.came) <
               std::tie(other.known, other.crowd, other.count, other.came);
    });
    for (const Next& line : next) {
        if (!may_write_first_line(!line.known)) continue;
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
