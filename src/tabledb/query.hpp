// Queries: which records of a table to take, in what order, and what to do with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabledb/database.hpp"

namespace kestrelan::tabledb {

/// Whether to keep a record, given its values in the where fields and the clause's arguments.
using WhereOperation = bool (*)(const Row& values, const Row& arguments);

// Each value is compared with its argument, as numbers when the value is one; all comparisons must hold.
bool db_op_eq(const Row& values, const Row& arguments);
bool db_op_neq(const Row& values, const Row& arguments);
bool db_op_lt(const Row& values, const Row& arguments);
bool db_op_gt(const Row& values, const Row& arguments);
/// The first value lies between the first two arguments, both included.
bool db_op_between(const Row& values, const Row& arguments);

/// As a sort field: a new random order at every run.
inline constexpr std::string_view random_order = "RAND";

/// A value that can be kept, changed and run again. Lists of columns and of arguments are CSV lines.
struct Query {
    enum class Function { none, select, update, erase, calc };

    /// A null operation removes the clause.
    Query& db_cl_where(WhereOperation operation, std::string_view columns, std::string_view arguments);
    /// Restricts the query to these records, in this order.
    Query& db_cl_only(std::vector<RecordId> ids);
    Query& db_cl_only(std::string_view csv_ids);
    /// Lifts the restriction.
    Query& db_cl_only(std::nullopt_t);
    /// A limit of 0 is none.
    Query& db_cl_limit(int most, int skipped = 0);
    /// Where, sort, select and calc then name their columns as "table.column".
    Query& db_cl_join(std::string_view table, std::string_view key);
    /// Stable; descending for the order "DESC".
    Query& db_cl_sort(std::string_view field, std::string_view order = "");

    std::string table_name{};
    Function function = Function::none;
    std::string fields{};  // For a select, "" stands for every column.
    Row values{};
    WhereOperation where_script = nullptr;
    std::string where_fields{};
    std::string where_args{};
    std::string sort_field{};
    std::string sort_order{};
    std::optional<std::vector<RecordId>> only{};
    int limit = 0;
    int offset = 0;
    std::string join_table_name{};
    std::string foreign_key{};
    std::string calc_operation{};
};

struct QueryResult {
    Grid rows{};      // Of a select: one row for each record found, one column for each field.
    int changed = 0;  // Of an update or a delete.
    Value figure{};   // Of a calc; no value over no records.
    bool ok = true;   // False when the query could not be run; it has then changed nothing.
};

Query db_query_init();
Query db_query_select(std::string_view table, std::string_view fields = "");
/// Takes one value for each field, or a single text that holds them as a CSV line.
Query db_query_update(std::string_view table, std::string_view fields, Row values);
Query db_query_delete(std::string_view table);
/// The operations are "count", "mean", "sum", "min" and "max".
Query db_query_calc(std::string_view table, std::string_view operation, std::string_view field);

QueryResult db_query_exec(Database& database, const Query& query, runtime::Random& random);
/// The figure over the records that `query` picks.
Value db_query_calc(Database& database, Query query, std::string_view operation, std::string_view field,
                    bool ignore_limits, runtime::Random& random);

}  // namespace kestrelan::tabledb
