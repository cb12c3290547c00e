/*
 * Offers tables by name, with records addressed by id and columns by name. Each operation finds
 * its table through table(), and named columns through column_of(); these report a failed lookup
 * and the operation then returns false, zero, `no_record` or something empty. Reports go to
 * `on_error`, which db_init() connects to the world's error box. Lists of column names arrive as
 * CSV lines.
 */
#include "tabledb/database.hpp"

#include <algorithm>
#include <utility>

#include "runtime/world.hpp"
#include "tabledb/csv.hpp"

namespace kestrelan::tabledb {

Database db_init(runtime::World& world) {
    Database database;
    // The handler keeps a reference to the world, which must outlive any use of it.
    database.on_error = [&world](std::string error, bool fatal) { world.show_error(std::move(error), fatal); };
    return database;
}

bool Database::db_table_create(std::string_view name, std::string_view columns) {
    Table table(columns);
    // The name gets a line of its own in a file.
    if (name.empty() || name.find_first_of("\r\n") != std::string_view::npos || !table.consistent()) {
        report("The table can't be created: " + std::string(name));
        return false;
    }
    put(std::string(name), std::move(table));
    return true;
}

void Database::db_table_delete(std::string_view name) {
    // The first lookup reports an unknown name; the second gets the iterator that erase() takes.
    if (table(name)) tables_.erase(tables_.find(name));
}

void Database::db_table_clear(std::string_view name) {
    if (Table* found = table(name)) found->clear();
}

int Database::db_table_size(std::string_view name) const {
    const Table* found = table(name);
    // An empty table and an unknown one both give 0, but only the unknown one is reported.
    return found ? int(found->rows().size()) : 0;
}

void Database::db_table_reindex(std::string_view name) {
    if (Table* found = table(name)) found->reindex();
}

std::vector<std::string> Database::db_table_column_names(std::string_view name) const {
    std::vector<std::string> names;
    if (const Table* found = table(name)) {
        for (const Column& column : found->columns()) names.push_back(column.name);
    }
    return names;
}

std::optional<std::vector<std::size_t>> Database::db_table_column_indexes(std::string_view name,
                                                                          std::string_view names) const {
    const Table* found = table(name);
    return found ? columns_of(*found, names) : std::nullopt;
}

RecordId Database::db_query_insert(std::string_view name, const Row& values) {
    Table* found = table(name);
    if (!found) return no_record;
    // A row's first cell is the record id, so two columns mean a single value to fill in, and a
    // lone value is then taken as it is, commas included. For other tables a lone value is a CSV
    // line: `a,b` inserts two values.
    const bool is_csv_line = values.size() == 1 && found->columns().size() != 2;
    return is_csv_line ? found->insert(csv_parse_line(values.front().text())) : found->insert(values);
}

Value Database::db_record_get(std::string_view name, RecordId id, std::string_view column) const {
    const Table* found = table(name);
    if (!found) return {};
    const auto row = found->row_of(id);
    // Looked up even when the record is missing, so a wrong column name is reported either way.
    const auto number = column_of(*found, column);
    return row && number ? found->rows()[*row][*number] : Value();
}

bool Database::db_record_update(std::string_view name, RecordId id, std::string_view column, const Value& value) {
    Table* found = table(name);
    if (!found) return false;
    const auto row = found->row_of(id);
    const auto number = column_of(*found, column);
    // Also false when the table itself turns the value down in set().
    return row && number && found->set(*row, *number, value);
}

bool Database::db_record_delete(std::string_view name, RecordId id) {
    Table* found = table(name);
    const auto row = found ? found->row_of(id) : std::nullopt;
    // erase() takes a range of row numbers, here the single one held in `row`.
    return row && found->erase({&*row, 1}) > 0;
}

bool Database::db_record_exists(std::string_view name, RecordId id) const {
    const Table* found = table(name);
    return found && found->row_of(id);
}

RecordId Database::db_record_first(std::string_view name, std::string_view column, const Value& value) const {
    const Table* found = table(name);
    const auto number = found ? column_of(*found, column) : std::nullopt;
    if (!number) return no_record;
    // Goes through the rows in their stored order, so among several matches the earliest row wins.
    const auto match = std::ranges::find_if(found->rows(), [&](const Row& row) { return row[*number] == value; });
    return match == found->rows().end() ? no_record : match->front().whole();
}

RecordId Database::db_record_rnd(std::string_view name, runtime::Random& random) const {
    const Table* found = table(name);
    // An empty table has to be caught here, as the range below would run from 0 to -1. With 5 rows
    // it runs from 0 to 4.
    if (!found || found->rows().empty()) return no_record;
    return found->id_in(std::size_t(random.whole(0, int(found->rows().size()) - 1)));
}

const Table* Database::table(std::string_view name) const {
    const auto entry = tables_.find(name);
    if (entry != tables_.end()) return &entry->second;
    report("The table doesn't exists");
    return nullptr;
}

Table* Database::table(std::string_view name) {
    // Shares the lookup and its report with the const overload; the cast only takes off the const
    // that std::as_const added.
    return const_cast<Table*>(std::as_const(*this).table(name));
}

bool Database::has_table(std::string_view name, std::string_view columns) const {
    // Asks db_table_exists() first, because table() would report a missing one as an error. The
    // description is parsed into a table of its own, so the columns are compared and not their
    // spelling.
    return db_table_exists(name) && table(name)->columns() == Table(columns).columns();
}

std::optional<std::size_t> Database::column_of(const Table& table, std::string_view column) const {
    const auto number = table.column_of(column);
    if (!number) report("The column doesn't exist: " + std::string(column));
    return number;
}

// One unknown name makes the whole result empty and ends the search, so only the first is
// reported. An empty line gives an empty list instead, which callers can tell apart. Numbers keep
// the order of the names, repeats included.
std::optional<std::vector<std::size_t>> Database::columns_of(const Table& table, std::string_view csv_line) const {
    std::vector<std::size_t> numbers;
    for (const Value& name : csv_parse_line(csv_line)) {
        const auto number = column_of(table, name.text());
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

void Database::report(std::string error, bool fatal) const {
    // Without a handler errors pass silently, and callers have only the return value to go by.
    if (on_error) on_error(std::move(error), fatal);
}

}  // namespace kestrelan::tabledb
