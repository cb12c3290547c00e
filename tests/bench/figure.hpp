// How a benchmark gets its row in the one table that `./check bench` prints: it calls one of these after its loop.
// Any .cpp file in this folder is part of the program, and the benchmark's name is the row's.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace kestrelan::bench {

/// The figure is the time of one iteration.
void report_time(benchmark::State& state, double budget_ms);

// The figure is the benchmark's own; as a rule such a benchmark is registered with `Iterations(1)`.
void report_at_most(benchmark::State& state, double figure, double limit, const std::string& unit);
void report_at_least(benchmark::State& state, double figure, double limit, const std::string& unit);

}  // namespace kestrelan::bench
