// Whole matches between two simulated devices: how long a turn takes, what an idle game sends, and how fast it all
// runs.

#include "support/match.hpp"

#include <algorithm>
#include <ctime>
#include <numeric>

#include "figure.hpp"

namespace kestrelan::bench {
namespace {

using support::Match;

support::DeckPlan stat_deck() {
    support::DeckPlan plan{.stats = {"Speed", "Size", "Span", "Weight", "Eggs", "Age", "Range", "Song", "Wit", "Luck"}};
    runtime::Random random(1);
    for (int card = 1; card <= 8; ++card) {
        std::string values = "50";
        for (std::size_t stat = 1; stat < plan.stats.size(); ++stat)
            values += "," + std::to_string(random.whole(1, 99));
        plan.cards.push_back({"Bird number " + std::to_string(card), values});
    }
    return plan;
}

support::DeckPlan walk_deck(int steps) {
    return support::deck({}, std::vector(8, support::board_card("Stride", "Walk", "", steps)));
}

/// In steps, from "MyTurn" until the joiner hears that the turn has passed. The cards need no thought and no animation.
std::vector<double> joiner_turns(double loss) {
    constexpr int phases = 11;  // Of one device's sending timer against the other's.
    constexpr std::size_t turns_each = 10;
    std::vector<double> lengths;
    for (int phase = 0; phase < phases; ++phase) {
        Match match(walk_deck(0), {.seed = std::uint64_t(phase), .link = {.loss = loss}});
        const auto in_turn = [&] {
            const auto piece = match.joiner().state().client_globals.player_piece_local;
            return piece && piece->status() != rules::Status::idle;
        };
        for (std::size_t turn = 0; turn <= turns_each; ++turn) {
            if (!match.run_until(in_turn)) return {};
            const long start = match.frames();
            if (!match.run_until([&] { return !in_turn(); })) return {};
            if (turn > 0) lengths.push_back(double(match.frames() - start));
            // The first turn waits for the deck, and is only there to set the timers apart.
            for (int frame = 0; turn == 0 && frame < phase; ++frame) match.step(true, false);
        }
    }
    return lengths;
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Thirteen exchanges, each of which waits for the other device's next look at its groups: between one and two looks of
// 11 steps, by the phase of the two timers.
void longest_clean_turn(benchmark::State& state) {
    std::vector<double> lengths;
    for (auto _ : state) lengths = joiner_turns(0);
    if (lengths.empty()) return state.SkipWithError("a turn stalled");
    report_at_most(state, std::ranges::max(lengths), 290, "steps");
}

/// Shorter than the exchanges allow would mean that a status was skipped, or that the turn was not measured whole.
void shortest_clean_turn(benchmark::State& state) {
    std::vector<double> lengths;
    for (auto _ : state) lengths = joiner_turns(0);
    if (lengths.empty()) return state.SkipWithError("a turn stalled");
    report_at_least(state, std::ranges::min(lengths), 143, "steps");
}

void mean_lossy_turn(benchmark::State& state) {
    const std::vector<double> clean = joiner_turns(0);
    std::vector<double> lossy;
    for (auto _ : state) lossy = joiner_turns(0.25);
    if (clean.empty() || lossy.empty()) return state.SkipWithError("a turn stalled");
    report_at_most(state, mean(lossy), 2 * mean(clean), "steps");
}

/// Both ways together, while the host ponders its first stat: pings, and the repeats of each side's last packet.
void idle_traffic(benchmark::State& state) {
    constexpr int seconds = 60;
    constexpr double budget = 1000;  // 60 for the pings, and four repeats of a packet of some 200 bytes.
    support::MatchSetup setup;
    setup.settings.sync = {};
    Match match(stat_deck(), setup);
    match.host().hands_off = true;
    match.run(seconds * steps_per_second);
    if (!match.joiner().in_game_room()) return state.SkipWithError("the joiner did not get in");

    const auto bytes = [&] {
        return match.internet().sent_by(Match::host_address).bytes +
               match.internet().sent_by(Match::joiner_address).bytes;
    };
    const long before = bytes();
    for (auto _ : state) match.run(seconds * steps_per_second);
    report_at_most(state, double(bytes() - before) / seconds, budget, "bytes/s");
}

/// Both devices, every frame drawn, from the launch to the result; in processor time, which other work doesn't inflate.
void match_speed(benchmark::State& state, const support::DeckPlan& deck) {
    const std::clock_t start = std::clock();
    double played = 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        Match match(deck, {.seed = ++seed});
        match.run_until_over();
        played += double(match.frames()) / steps_per_second;
    }
    report_at_least(state, played / (double(std::clock() - start) / CLOCKS_PER_SEC), 200, "x real time");
}

BENCHMARK(longest_clean_turn)->Name("A joiner's turn on a clean link, the longest")->Iterations(1);
BENCHMARK(shortest_clean_turn)->Name("A joiner's turn on a clean link, the shortest")->Iterations(1);
BENCHMARK(mean_lossy_turn)->Name("A joiner's turn at 25% loss, on average")->Iterations(1);
BENCHMARK(idle_traffic)->Name("An idle connection")->Iterations(1);
BENCHMARK_CAPTURE(match_speed, duel, stat_deck())->Name("A simulated duel")->Iterations(5);
BENCHMARK_CAPTURE(match_speed, walk, walk_deck(3))->Name("A simulated walk")->Iterations(5);

}  // namespace
}  // namespace kestrelan::bench
