/*
 * Builds queries and supplies the comparisons for their where clauses; apart from the
 * `db_query_calc` that takes a database, nothing here runs a query. The `db_query_*` functions
 * fill a fresh `Query`. The `db_cl_*` methods overwrite one clause and return the same object, so
 * calls can be chained and a later one replaces an earlier one of its kind.
 */
#include "tabledb/query.hpp"

#include "tabledb/csv.hpp"

namespace kestrelan::tabledb {
namespace {

/// Unordered when the value or its argument is missing.
std::partial_ordering compared(const Row& values, std::size_t value, const Row& arguments, std::size_t argument) {
    if (value >= values.size() || argument >= arguments.size() || !values[value].has_value()) {
        return std::partial_ordering::unordered;
    }
    const Value& given = arguments[argument];
    // The argument takes the kind of the value, since arguments may arrive as text: as numbers 10
    // is greater than 9, but as texts "10" comes before "9".
    return values[value] <=> (values[value].is_number() ? Value(given.number()) : Value(given.text()));
}

// Pairs values with arguments by position. Surplus arguments are ignored, and without values the
// answer is true.
template <class Predicate>
bool each_comparison(const Row& values, const Row& arguments, Predicate holds) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!holds(compared(values, i, arguments, i))) return false;
    }
    return true;
}

}  // namespace

bool db_op_eq(const Row& values, const Row& arguments) {
    return each_comparison(values, arguments, [](auto order) { return order == 0; });
}

// An unordered result also differs from 0, so a missing value passes here, while it fails the
// other comparisons.
bool db_op_neq(const Row& values, const Row& arguments) {
    return each_comparison(values, arguments, [](auto order) { return order != 0; });
}

bool db_op_lt(const Row& values, const Row& arguments) {
    return each_comparison(values, arguments, [](auto order) { return order < 0; });
}

bool db_op_gt(const Row& values, const Row& arguments) {
    return each_comparison(values, arguments, [](auto order) { return order > 0; });
}

bool db_op_between(const Row& values, const Row& arguments) {
    return compared(values, 0, arguments, 0) >= 0 && compared(values, 0, arguments, 1) <= 0;
}

Query& Query::db_cl_where(WhereOperation operation, std::string_view columns, std::string_view arguments) {
    where_script = operation;
    where_fields = columns;
    where_args = arguments;
    return *this;
}

Query& Query::db_cl_only(std::vector<RecordId> ids) {
    only = std::move(ids);
    return *this;
}

Query& Query::db_cl_only(std::string_view csv_ids) {
    // Starts from an empty list, even over an earlier one. An empty list is still a restriction
    // and picks no record; `std::nullopt` lifts it.
    only.emplace();
    for (const Value& id : csv_parse_line(csv_ids, ',', true)) only->push_back(id.whole());
    return *this;
}

Query& Query::db_cl_only(std::nullopt_t) {
    only.reset();
    return *this;
}

Query& Query::db_cl_limit(int most, int skipped) {
    limit = most;
    offset = skipped;
    return *this;
}

Query& Query::db_cl_join(std::string_view table, std::string_view key) {
    join_table_name = table;
    foreign_key = key;
    return *this;
}

Query& Query::db_cl_sort(std::string_view field, std::string_view order) {
    sort_field = field;
    sort_order = order;
    return *this;
}

Query db_query_init() {
    return {};
}

Query db_query_select(std::string_view table, std::string_view fields) {
    return {.table_name = std::string(table), .function = Query::Function::select, .fields = std::string(fields)};
}

Query db_query_update(std::string_view table, std::string_view fields, Row values) {
    // One value for several fields is a CSV line: fields "a,b" with the value "1,2" give two
    // values. For the single field "a" the same "1,2" stays one text.
    const bool is_csv_line = values.size() == 1 && csv_parse_line(fields).size() != 1;
    return {.table_name = std::string(table),
            .function = Query::Function::update,
            .fields = std::string(fields),
            .values = is_csv_line ? csv_parse_line(values.front().text()) : std::move(values)};
}

Query db_query_delete(std::string_view table) {
    return {.table_name = std::string(table), .function = Query::Function::erase};
}

Query db_query_calc(std::string_view table, std::string_view operation, std::string_view field) {
    return {.table_name = std::string(table),
            .function = Query::Function::calc,
            .fields = std::string(field),
            .calc_operation = std::string(operation)};
}

// Turns a copy of the query into a calc with the same clauses, so the caller's own stays as it
// was. A query that fails gives no value, just like one that finds no records.
Value db_query_calc(Database& database, Query query, std::string_view operation, std::string_view field,
                    bool ignore_limits, runtime::Random& random) {
    if (ignore_limits) query.db_cl_limit(0, 0);
    query.function = Query::Function::calc;
    query.calc_operation = operation;
    query.fields = field;
    return db_query_exec(database, query, random).figure;
}

}  // namespace kestrelan::tabledb
