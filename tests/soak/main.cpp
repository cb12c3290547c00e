// The soak: many whole games, each in a process of its own, so that a crash or an endless loop names its seed too.

#include <fmt/core.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>

#include "platform/device.hpp"
#include "trial.hpp"

namespace kestrelan::soak {
namespace {

// Counts processor time, not waiting. A game that uses it up is killed by a signal, so its wait
// status is not 0 and await_game() prints its seed.
constexpr rlim_t most_cpu_seconds = 600;

struct RunningGame {
    std::uint64_t seed = 0;
    int report = -1;  // The pipe through which its tally comes.
};

using RunningGames = std::map<pid_t, RunningGame>;

// Runs in the child and never returns to the parent's loop. The tally crosses the pipe as raw
// bytes, which works between two copies of one program as long as Tally holds no pointers or
// owning members.
[[noreturn]] void play_and_report(std::uint64_t seed, const Options& options, int report) {
    const rlimit limit{most_cpu_seconds, most_cpu_seconds};
    setrlimit(RLIMIT_CPU, &limit);
    const Tally tally = play_game(seed, options);
    std::exit(write(report, &tally, sizeof tally) == sizeof tally ? EXIT_SUCCESS : EXIT_FAILURE);
}

void start_game(RunningGames& running, std::uint64_t seed, const Options& options) {
    int ends[2];
    // A failed pipe gives -1 as a failed fork does, so both end in the same error.
    const pid_t child = pipe(ends) == 0 ? fork() : -1;
    if (child < 0) throw std::system_error(errno, std::generic_category(), "cannot start a game");
    if (child == 0) play_and_report(seed, options, ends[1]);
    // The parent must give up its writing end, or its read would wait for ever on a child that
    // died without reporting.
    close(ends[1]);
    running[child] = {seed, ends[0]};
}

Tally await_game(RunningGames& running) {
    int status = 0;
    // Takes whichever child ends first, so running must not be empty. The child has exited before
    // its pipe is read, so the tally has to fit in the pipe's buffer.
    const RunningGame game = running.extract(wait(&status)).mapped();
    Tally tally;
    const bool reported = read(game.report, &tally, sizeof tally) == sizeof tally;
    close(game.report);
    if (reported && status == 0) return tally;
    fmt::print("seed {}: the game crashed (wait status {})\n", game.seed, status);
    return {};
}

void print_summary(const Tally& total, int games) {
    rusage used{};
    // Covers just the children already waited for, so it has to come after the last await_game().
    // For example, 7200 seconds of play in 60 of processor time print as 2.0 hours at 120 times.
    getrusage(RUSAGE_CHILDREN, &used);
    const auto seconds = [](timeval time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    const double played = double(total.frames) / steps_per_second;
    fmt::print("{:.1f} hours of play at {:.0f} times real time a core: {} turns, {} duels, {} dropouts, {} joins\n",
               played / 3600, played / (seconds(used.ru_utime) + seconds(used.ru_stime)), total.turns, total.duels,
               total.dropouts, total.joins);
    fmt::print("{} passed, {} failed\n", total.passed, games - total.passed);
}

bool run(const Options& options) {
    RunningGames running;
    Tally total;
    for (int game = 0; game < options.games; ++game) {
        // A full house waits for one game to end before the next begins, so at most options.jobs
        // run at once.
        if (std::ssize(running) == options.jobs) total += await_game(running);
        start_game(running, options.seed + std::uint64_t(game), options);
    }
    while (!running.empty()) total += await_game(running);
    print_summary(total, options.games);
    return total.passed == options.games;
}

}  // namespace
}  // namespace kestrelan::soak

int main(int count, char** arguments) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // Whole lines from every process, and none left for a child to repeat.
    const auto options = kestrelan::soak::parse_options({arguments + 1, arguments + count});
    if (!options) {
        fmt::print(stderr, "{}", kestrelan::soak::usage);
        return 2;
    }
    return kestrelan::soak::run(*options) ? EXIT_SUCCESS : EXIT_FAILURE;
}
