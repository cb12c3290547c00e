// Loading and saving a deck. The files are in memory, which leaves the disk out of the figures.

#include <algorithm>
#include <cmath>
#include <ctime>

#include "figure.hpp"
#include "rules/deck/deck_file.hpp"
#include "sim/files.hpp"
#include "support/deck_builder.hpp"

namespace kestrelan::bench {
namespace {

/// One frame for 1,000 cards, growing as n log n.
double budget_ms(double cards) {
    return 1000.0 / steps_per_second * (cards * std::log(cards)) / (1000 * std::log(1000));
}

tabledb::Database deck_of(std::int64_t cards) {
    support::DeckPlan plan{.stats = {"Speed", "Size", "Span", "Weight", "Eggs", "Age", "Range", "Song", "Wit", "Luck"}};
    for (int card = 1; card <= cards; ++card) {
        plan.cards.push_back({"Bird number " + std::to_string(card), "63,34,76,184,5,16,900,2.5,71,8"});
    }
    return support::deck_tables(plan);
}

void load_deck(benchmark::State& state) {
    sim::Files files;
    files.contents["deck1.gdb"] = tabledb::db_to_text(deck_of(state.range()));
    for (auto _ : state) {
        tabledb::Database deck;
        if (rules::load_deck(deck, files, "deck1.gdb") != tabledb::LoadResult::loaded) {
            return state.SkipWithError("the deck did not load");
        }
    }
    report_time(state, budget_ms(double(state.range())));
}

void save_deck(benchmark::State& state) {
    sim::Files files;
    const tabledb::Database deck = deck_of(state.range());
    for (auto _ : state) {
        if (!tabledb::db_save(deck, files, "deck1.gdb")) return state.SkipWithError("the deck was not saved");
    }
    report_time(state, budget_ms(double(state.range())));
}

/// In processor time, and the best of several tries.
double seconds_to_save_and_load(int cards) {
    const tabledb::Database deck = deck_of(cards);
    double best = INFINITY;
    for (int tries = 0; tries < 10; ++tries) {
        const std::clock_t start = std::clock();
        sim::Files files;
        tabledb::Database copy;
        if (!tabledb::db_save(deck, files, "deck1.gdb")) return NAN;
        if (rules::load_deck(copy, files, "deck1.gdb") != tabledb::LoadResult::loaded) return NAN;
        best = std::min(best, double(std::clock() - start) / CLOCKS_PER_SEC);
    }
    return best;
}

void growth(benchmark::State& state) {
    constexpr int few = 100;
    constexpr int many = 10'000;
    double factor = 0;
    for (auto _ : state) factor = seconds_to_save_and_load(many) / seconds_to_save_and_load(few);
    if (std::isnan(factor)) return state.SkipWithError("the deck did not come back");
    report_at_most(state, factor, budget_ms(many) / budget_ms(few), "x");
}

BENCHMARK(load_deck)->Name("Load a deck")->ArgName("cards")->Arg(100)->Arg(1'000)->Arg(10'000);
BENCHMARK(save_deck)->Name("Save a deck")->ArgName("cards")->Arg(100)->Arg(1'000)->Arg(10'000);
BENCHMARK(growth)->Name("Save and load, 10,000 cards against 100 (n log n)")->Iterations(1);

}  // namespace
}  // namespace kestrelan::bench
