/*
 * Stores records as dense rows, beside an index whose position id - 1 holds the row of that id, or
 * nothing if it isn't live. Inserts append a row; an erase closes the gaps, so rows move while ids
 * stay, and a row number is good only until then. Whatever adds, moves or removes rows has to keep
 * the index in step.
 */
#include "tabledb/table.hpp"

#include <algorithm>
#include <set>

#include "tabledb/csv.hpp"
#include "tabledb/string_parse.hpp"

namespace kestrelan::tabledb {
namespace {

Column id_column() {
    return {"id", "real"};
}

Column declared_column(std::string_view item) {
    const auto pieces = string_parse(item, "|", true);
    return {pieces.empty() ? "" : pieces[0], pieces.size() < 2 ? "string" : pieces[1]};
}

}  // namespace

Table::Table(std::string_view declaration) : columns_{id_column()} {
    for (const Value& item : csv_parse_line(declaration)) columns_.push_back(declared_column(item.text()));
}

// Takes the parts unchecked; `consistent` tells whether they fit together.
Table::Table(std::vector<Column> columns, Grid rows, Index index)
    : columns_(std::move(columns)), rows_(std::move(rows)), index_(std::move(index)) {}

bool Table::consistent() const {
    if (!columns_are_sound() || index_.size() > max_record_id) return false;
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (!row_is_sound(row)) return false;
    }
    // Each row was found through its own id above, so equal counts mean that no index entry is
    // left over.
    const auto live_ids = std::ranges::count_if(index_, [](const auto& row) { return row.has_value(); });
    return live_ids == std::ssize(rows_);
}

bool Table::columns_are_sound() const {
    std::set<std::string_view> names;
    const auto has_own_name = [&](const Column& column) {
        return !column.name.empty() && names.insert(column.name).second;
    };
    return !columns_.empty() && columns_.front() == id_column() && std::ranges::all_of(columns_, has_own_name);
}

bool Table::row_is_sound(std::size_t row) const {
    const auto fits = [](const Value& cell, const Column& column) {
        return column.holds_numbers() ? cell.is_number() : cell.is_text();
    };
    return std::ranges::equal(rows_[row], columns_, fits) && rows_[row].front() == id_in(row) &&
           row_of(id_in(row)) == row;
}

std::optional<std::size_t> Table::column_of(std::string_view name) const {
    const auto column = std::ranges::find(columns_, name, &Column::name);
    if (column == columns_.end()) return std::nullopt;
    return std::size_t(column - columns_.begin());
}

std::optional<std::size_t> Table::row_of(RecordId id) const {
    return id >= 1 && id <= std::ssize(index_) ? index_[std::size_t(id - 1)] : std::nullopt;
}

RecordId Table::insert(std::span<const Value> values) {
    // Erasing doesn't shorten the index, so with ids 1 to 3 given out and 3 erased, the next is
    // still 4. After `clear` they start at 1 again.
    const RecordId id = RecordId(index_.size()) + 1;
    return insert_as(id, values) ? id : no_record;
}

bool Table::insert_as(RecordId id, std::span<const Value> values) {
    if (id < 1 || id > max_record_id || row_of(id)) return false;
    if (id > std::ssize(index_)) index_.resize(std::size_t(id));
    // Must come before the row is added: the present row count is the new row's number.
    index_[std::size_t(id - 1)] = rows_.size();

    Row& row = rows_.emplace_back(columns_.size());
    row.front() = id;
    for (std::size_t column = 1; column < columns_.size(); ++column) {
        // Column 0 is the id, so column 1 takes `values[0]`. Missing values are filled by
        // converting an empty one; surplus ones are ignored.
        row[column] = columns_[column].converted(column <= values.size() ? values[column - 1] : Value());
    }
    return true;
}

bool Table::set(std::size_t row, std::size_t column, const Value& value) {
    if (column == 0) return false;
    rows_[row][column] = columns_[column].converted(value);
    return true;
}

std::size_t Table::erase(std::span<const std::size_t> rows) {
    // Clears the index entries while the row numbers still hold; the rows whose ids are no longer
    // found are dropped next. A row listed twice counts once.
    for (const std::size_t row : rows) index_[std::size_t(id_in(row) - 1)].reset();
    const std::size_t erased = std::erase_if(rows_, [&](const Row& row) { return !row_of(row.front().whole()); });
    reindex();
    return erased;
}

void Table::clear() {
    rows_.clear();
    index_.clear();
}

// Writes the entries of present rows only, so those of removed rows must be reset beforehand.
void Table::reindex() {
    for (std::size_t row = 0; row < rows_.size(); ++row) index_[std::size_t(id_in(row) - 1)] = row;
}

}  // namespace kestrelan::tabledb
