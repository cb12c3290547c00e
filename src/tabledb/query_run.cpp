// Running a query: join, fetch, sort, and then select, update, delete or calc.

#include <algorithm>
#include <numeric>

#include "runtime/random.hpp"
#include "tabledb/csv.hpp"
#include "tabledb/query.hpp"

namespace kestrelan::tabledb {
namespace {

/// Of rows or of columns, in result order.
using Numbers = std::vector<std::size_t>;

// The steps below return this before they change a record, which is how `ok` can promise an
// untouched table.
QueryResult failure() {
    return {.ok = false};
}

Numbers first_numbers(std::size_t count) {
    Numbers numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

Row cells(const Row& row, const Numbers& columns) {
    Row picked;
    picked.reserve(columns.size());
    for (const std::size_t column : columns) picked.push_back(row[column]);
    return picked;
}

// The table name in front keeps the two `id` columns of a join apart.
void append_columns(std::vector<Column>& columns, const std::string& table_name, const Table& table) {
    for (const Column& column : table.columns()) columns.push_back({table_name + "." + column.name, column.type});
}

/// The rows of `left` in their order, each followed by the record that its foreign key names, or by no values.
std::optional<Table> db_table_merge(const Database& database, const Table& left, const Query& query) {
    const Table* right = database.table(query.join_table_name);
    const auto key = database.column_of(left, query.foreign_key);
    if (!right || !key) return std::nullopt;

    std::vector<Column> columns;
    append_columns(columns, query.table_name, left);
    append_columns(columns, query.join_table_name, *right);

    // A copy, because the rows grow below; this also lets a table be joined with itself.
    Grid rows = left.rows();
    for (Row& row : rows) {
        if (const auto match = right->row_of(row[*key].whole())) {
            row.insert(row.end(), right->rows()[*match].begin(), right->rows()[*match].end());
        }
        // A row with a partner already has this length. One without gets empty cells: with 3
        // columns on the left and 2 on the right, it grows from 3 to 5.
        row.resize(columns.size());
    }
    // Each left row gives exactly one merged row at the same position, so the left index still
    // fits, and a row number found here is valid in the left table too. Update and delete rely on
    // that.
    return Table(std::move(columns), std::move(rows), left.index());
}

// A calc skips the sort, and its sort field isn't looked up either.
bool is_sorted(const Query& query) {
    return !query.sort_field.empty() && query.function != Query::Function::calc;
}

/// How many matches reach to the end of the limit.
std::size_t matches_needed(const Query& query) {
    // Offset 2 and limit 3 need 5 matches. A negative offset counts as 0, and the sum is made in
    // `std::size_t` because two large ints could overflow.
    return query.limit > 0 ? std::size_t(std::max(query.offset, 0)) + std::size_t(query.limit) : SIZE_MAX;
}

// Cuts the tail first, while positions still count from the first match. With offset 2 and limit
// 3, ten rows shrink to five and then lose the first two. An offset beyond the end leaves no rows.
void apply_limits(const Query& query, Numbers& rows) {
    rows.resize(std::min(rows.size(), matches_needed(query)));
    rows.erase(rows.begin(), rows.begin() + std::clamp<std::ptrdiff_t>(query.offset, 0, std::ssize(rows)));
}

/// The rows that match, before offset and limit; without a sort, no more than those two need.
std::optional<Numbers> db_qf_fetch(const Database& database, const Table& table, const Query& query) {
    // Without an operation the where fields are ignored, so leftover names can't fail the query.
    const auto columns = database.columns_of(table, query.where_script ? query.where_fields : "");
    if (!columns) return std::nullopt;
    // The empty line has no values, but as arguments it can only mean the empty text.
    const Row arguments = query.where_args.empty() ? Row{""} : csv_parse_line(query.where_args);
    const std::size_t candidates = query.only ? query.only->size() : table.rows().size();
    // A sort has to see all matches, since the last one found may come first.
    const std::size_t needed = is_sorted(query) ? SIZE_MAX : matches_needed(query);

    Numbers rows;
    for (std::size_t i = 0; i < candidates && rows.size() < needed; ++i) {
        // Ids that aren't live are skipped, and an id listed twice is picked twice.
        const auto row = query.only ? table.row_of((*query.only)[i]) : i;
        if (!row) continue;
        if (!query.where_script || query.where_script(cells(table.rows()[*row], *columns), arguments)) {
            rows.push_back(*row);
        }
    }
    return rows;
}

bool db_qf_sort(const Database& database, const Table& table, const Query& query, Numbers& rows,
                runtime::Random& random) {
    if (query.sort_field == random_order) {
        // The limits apply after the shuffle, so a limit of 1 draws from all the matches.
        std::shuffle(rows.begin(), rows.end(), random);
        return true;
    }
    const auto column = database.column_of(table, query.sort_field);
    if (!column) return false;
    const auto value_in = [&](std::size_t row) -> const Value& { return table.rows()[row][*column]; };
    if (query.sort_order == "DESC") {
        // Swapping the comparison, rather than reversing an ascending result, keeps equal rows in
        // the order they were found: 5, 7, 7 becomes second, third, first.
        std::ranges::stable_sort(rows, std::greater(), value_in);
    } else {
        std::ranges::stable_sort(rows, std::less(), value_in);
    }
    return true;
}

QueryResult db_qf_select(const Database& database, const Table& table, const Query& query, const Numbers& rows) {
    const auto columns =
        query.fields.empty() ? first_numbers(table.columns().size()) : database.columns_of(table, query.fields);
    if (!columns) return failure();
    QueryResult result;
    result.rows.reserve(rows.size());
    for (const std::size_t row : rows) result.rows.push_back(cells(table.rows()[row], *columns));
    return result;
}

QueryResult db_qf_update(const Database& database, Table& table, const Query& query, const Numbers& rows) {
    const auto columns = database.columns_of(table, query.fields);
    if (!columns || std::ranges::count(*columns, 0) > 0) return failure();  // An id never changes.
    if (columns->size() != query.values.size()) {
        database.report("db_query_update: the number of fields doesn't match the number of values", true);
        return failure();
    }
    for (const std::size_t row : rows) {
        for (std::size_t i = 0; i < columns->size(); ++i) table.set(row, (*columns)[i], query.values[i]);
    }
    return {.changed = int(rows.size())};
}

QueryResult db_qf_delete(Table& table, const Numbers& rows) {
    return {.changed = int(table.erase(rows))};
}

// `values` must not be empty, as `std::ranges::min` and `max` require an element and the mean
// divides by the count. Both extremes also work on texts, in the order of `Value`; the sum takes
// each value's number.
Value figure_of(const Row& values, std::string_view operation) {
    if (operation == "min") return std::ranges::min(values);
    if (operation == "max") return std::ranges::max(values);
    double sum = 0;
    for (const Value& value : values) sum += value.number();
    if (operation == "sum") return sum;
    if (operation == "mean") return sum / double(values.size());
    return "undefined";
}

QueryResult db_qf_calc(const Database& database, const Table& table, const Query& query, const Numbers& rows) {
    // A count looks up no column, so rows with empty cells count too. Over no rows it gives no
    // value rather than 0.
    if (query.calc_operation == "count") return {.figure = rows.empty() ? Value() : Value(int(rows.size()))};
    const auto column = database.column_of(table, query.fields);
    if (!column) return failure();
    Row values;
    for (const std::size_t row : rows) {
        // A record that found no partner in a join has nothing to contribute.
        if (const Value& value = table.rows()[row][*column]; value.has_value()) values.push_back(value);
    }
    // Empty cells were left out above, so the mean of 2, nothing and 4 is 6 / 2 = 3.
    return {.figure = values.empty() ? Value() : figure_of(values, query.calc_operation)};
}

}  // namespace

QueryResult db_query_exec(Database& database, const Query& query, runtime::Random& random) {
    Table* table = query.function == Query::Function::none ? nullptr : database.table(query.table_name);
    if (!table) return failure();

    std::optional<Table> join_table;
    if (!query.join_table_name.empty()) {
        join_table = db_table_merge(database, *table, query);
        if (!join_table) return failure();
    }
    // Reading goes through the joined table, but update and delete get the stored one, since
    // changes to the temporary join would be lost. The fields of an update are therefore plain
    // column names even in a join.
    const Table& source = join_table ? *join_table : *table;

    auto rows = db_qf_fetch(database, source, query);
    if (!rows || (is_sorted(query) && !db_qf_sort(database, source, query, *rows, random))) return failure();
    apply_limits(query, *rows);

    switch (query.function) {
        case Query::Function::select: return db_qf_select(database, source, query, *rows);
        case Query::Function::update: return db_qf_update(database, *table, query, *rows);
        case Query::Function::erase: return db_qf_delete(*table, *rows);
        case Query::Function::calc: return db_qf_calc(database, source, query, *rows);
        case Query::Function::none: break;
    }
    return failure();
}

}  // namespace kestrelan::tabledb
