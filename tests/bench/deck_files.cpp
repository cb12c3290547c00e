// Loading and saving a deck. The files are in memory, which leaves the disk out of the figures.

#include <cmath>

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

BENCHMARK(load_deck)->Name("Load a deck")->ArgName("cards")->Arg(100)->Arg(1'000)->Arg(10'000);
BENCHMARK(save_deck)->Name("Save a deck")->ArgName("cards")->Arg(100)->Arg(1'000)->Arg(10'000);

}  // namespace
}  // namespace kestrelan::bench
