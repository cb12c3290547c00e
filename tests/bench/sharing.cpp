// How fast a picture reaches the joiner. Each chunk waits for the last, so one a step is the most there can be.

#include "figure.hpp"
#include "support/match.hpp"

namespace kestrelan::bench {
namespace {

/// From the joiner's entry into the game room, so the tables and the first request count against the figure.
void picture_chunks(benchmark::State& state) {
    const auto plan = support::deck(
        {"Size"},
        {{.name = "A", .values = "1", .picture = support::test_picture(1, 330, 224)}, {.name = "B", .values = "2"}});
    for (auto _ : state) {
        support::Match match(plan);
        support::Player& joiner = match.joiner();
        if (!match.run_until([&] { return joiner.in_game_room(); })) return state.SkipWithError("nobody joined");
        const long start = match.frames();
        if (!match.run_until([&] { return joiner.device.files().exists("TESTDECK1.png"); })) {
            return state.SkipWithError("the picture did not arrive");
        }
        const double chunks = double(*joiner.device.files().size("TESTDECK1.png")) / 600;
        report_at_least(state, chunks / double(match.frames() - start), 0.9, "chunks/step");
    }
}

BENCHMARK(picture_chunks)->Name("Picture download, clean link")->Iterations(1);

}  // namespace
}  // namespace kestrelan::bench
