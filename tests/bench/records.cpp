// Finding a record by its id, which must take the same time in a table of any size.

#include <algorithm>
#include <chrono>
#include <cmath>

#include "figure.hpp"
#include "tabledb/database.hpp"

namespace kestrelan::bench {
namespace {

constexpr int ids_looked_up = 64;

tabledb::Database birds(int records) {
    tabledb::Database database;
    database.db_table_create("birds", "name|string,eggs|real");
    for (int record = 1; record <= records; ++record) {
        database.db_query_insert("birds", {"Bird number " + std::to_string(record), record % 9});
    }
    return database;
}

/// Of one lookup, the best of several tries. The same few ids, spread over the table, are looked up again and again,
/// so that what is measured is the finding and not the memory's speed.
double seconds_to_find(int records) {
    const tabledb::Database database = birds(records);
    const int spacing = std::max(1, records / ids_looked_up);
    constexpr int rounds = 2'000;
    double best = INFINITY;
    for (int tries = 0; tries < 10; ++tries) {
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < ids_looked_up; ++i) {
                const tabledb::Value eggs = database.db_record_get("birds", 1 + i * spacing % records, "eggs");
                benchmark::DoNotOptimize(eggs);
            }
        }
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        best = std::min(best, taken.count() / (rounds * ids_looked_up));
    }
    return best;
}

void growth(benchmark::State& state) {
    double factor = 0;
    for (auto _ : state) factor = seconds_to_find(100'000) / seconds_to_find(100);
    report_at_most(state, factor, 2, "x");
}

BENCHMARK(growth)->Name("Find a record by id, 100,000 records against 100 (constant)")->Iterations(1);

}  // namespace
}  // namespace kestrelan::bench
