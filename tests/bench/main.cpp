// Runs the benchmarks and prints each figure beside its limit. A miss is marked, but only an error fails the program.

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "figure.hpp"

namespace kestrelan::bench {
namespace {

constexpr const char* figure_key = "figure";
constexpr const char* most_key = "at most";
constexpr const char* least_key = "at least";

/// Prints the table once every figure is in, its first column as wide as the longest name.
class TableReporter final : public benchmark::BenchmarkReporter {
public:
    bool failed() const { return failed_; }

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name =
                run.run_name.function_name + (run.run_name.args.empty() ? "" : ", ") + run.run_name.args;
            if (!run.error_occurred && (run.counters.contains(most_key) || run.counters.contains(least_key))) {
                add_figure(name, run);
            } else {
                rows_.push_back(
                    {name, "", "", "ERROR: " + (run.error_occurred ? run.error_message : "no figure reported")});
                failed_ = true;
            }
        }
    }

    void Finalize() override {
        std::size_t width = 0;
        for (const Row& row : rows_) width = std::max(width, row.name.size());
        print_row(width, {"", "measured", "limit", ""});
        for (const Row& row : rows_) print_row(width, row);
    }

private:
    struct Row {
        std::string name, figure, limit, remark;
    };

    void add_figure(const std::string& name, const Run& run) {
        const double iteration_ms = 1000 * run.real_accumulated_time / double(run.iterations);
        const double figure = run.counters.contains(figure_key) ? run.counters.at(figure_key).value : iteration_ms;
        const char* const bound = run.counters.contains(most_key) ? most_key : least_key;
        const double limit = run.counters.at(bound);
        const bool missed = bound == most_key ? figure > limit : figure < limit;
        // Any other figure of the run stands beside it.
        std::string remark = missed ? "MISSED" : "";
        for (const auto& [key, counter] : run.counters) {
            if (key == figure_key || key == most_key || key == least_key) continue;
            remark += fmt::format("{}{}: {:.0f}", remark.empty() ? "" : "; ", key, counter.value);
        }
        rows_.push_back({name, fmt::format("{:.2f} {}", figure, run.report_label),
                         fmt::format("{} {:.2f} {}", bound, limit, run.report_label), remark});
    }

    void print_row(std::size_t width, const Row& row) {
        GetOutputStream() << fmt::format("{:<{}}  {:>20}   {:<30}{}", row.name, width, row.figure, row.limit,
                                         row.remark)
                          << std::endl;
    }

    std::vector<Row> rows_;
    bool failed_ = false;
};

}  // namespace

void report_time(benchmark::State& state, double budget_ms) {
    state.counters[most_key] = budget_ms;
    state.SetLabel("ms");
}

void report_at_most(benchmark::State& state, double figure, double limit, const std::string& unit) {
    state.counters = {{figure_key, figure}, {most_key, limit}};
    state.SetLabel(unit);
}

void report_at_least(benchmark::State& state, double figure, double limit, const std::string& unit) {
    state.counters = {{figure_key, figure}, {least_key, limit}};
    state.SetLabel(unit);
}

}  // namespace kestrelan::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    kestrelan::bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return table.failed() ? EXIT_FAILURE : EXIT_SUCCESS;
}
