// A set of named tables, with the operations on whole tables and on single records.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabledb/table.hpp"

namespace kestrelan::runtime {
class Random;
class World;
}  // namespace kestrelan::runtime

namespace kestrelan::tabledb {

/// A value: copy it, move it, or let it go. An operation that names an unknown table or column changes nothing,
/// answers as if it had found nothing, and tells `on_error`.
class Database {
public:
    using Tables = std::map<std::string, Table, std::less<>>;

    /// Replaces a table of that name. `columns` is a declaration such as "name|string,steps|real".
    bool db_table_create(std::string_view name, std::string_view columns);
    void db_table_delete(std::string_view name);
    bool db_table_exists(std::string_view name) const { return tables_.contains(name); }
    void db_table_clear(std::string_view name);
    int db_table_size(std::string_view name) const;
    void db_table_reindex(std::string_view name);
    /// In column order, `id` first.
    std::vector<std::string> db_table_column_names(std::string_view name) const;
    /// `names` is a CSV line.
    std::optional<std::vector<std::size_t>> db_table_column_indexes(std::string_view name,
                                                                    std::string_view names) const;

    /// Takes one value for each column after `id`, or a single text that holds them as a CSV line.
    RecordId db_query_insert(std::string_view name, const Row& values);
    Value db_record_get(std::string_view name, RecordId id, std::string_view column) const;
    bool db_record_update(std::string_view name, RecordId id, std::string_view column, const Value& value);
    bool db_record_delete(std::string_view name, RecordId id);
    bool db_record_exists(std::string_view name, RecordId id) const;
    RecordId db_record_first(std::string_view name, std::string_view column, const Value& value) const;
    RecordId db_record_rnd(std::string_view name, runtime::Random& random) const;

    /// Frees every table.
    void db_free() { tables_.clear(); }

    const Tables& tables() const { return tables_; }
    /// Null for an unknown table.
    const Table* table(std::string_view name) const;
    Table* table(std::string_view name);
    /// Whether the table is there, with exactly the columns of this declaration.
    bool has_table(std::string_view name, std::string_view columns) const;
    /// Replaces a table of that name.
    void put(std::string name, Table table) { tables_.insert_or_assign(std::move(name), std::move(table)); }

    std::optional<std::size_t> column_of(const Table& table, std::string_view column) const;
    std::optional<std::vector<std::size_t>> columns_of(const Table& table, std::string_view csv_line) const;
    void report(std::string error, bool fatal = false) const;

    std::function<void(std::string error, bool fatal)> on_error;

private:
    Tables tables_;
};

/// An empty database whose errors appear in the world's error boxes.
Database db_init(runtime::World& world);

}  // namespace kestrelan::tabledb
