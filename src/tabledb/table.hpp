// One table: typed columns, rows in the order of their insertion, and the index that finds a row by its record's id.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tabledb/value.hpp"

namespace kestrelan::tabledb {

/// Counts from 1 and is never given out twice.
using RecordId = int;
inline constexpr RecordId no_record = 0;
/// The index has an entry for every id up to the highest, so an id from outside must not be just any number.
inline constexpr RecordId max_record_id = 1'000'000;

struct Column {
    std::string name;
    std::string type;  // "real" stores numbers, any other type texts.

    bool holds_numbers() const { return type == "real"; }
    Value converted(const Value& value) const { return holds_numbers() ? Value(value.number()) : Value(value.text()); }

    friend bool operator==(const Column&, const Column&) = default;
};

class Table {
public:
    /// The row of each id from 1 on; none for a deleted id.
    using Index = std::vector<std::optional<std::size_t>>;

    /// Without records, from a declaration such as "name|string,steps|real"; the column `id` comes before those.
    explicit Table(std::string_view declaration);
    /// From its parts as they are: ask `consistent` when they come from outside.
    Table(std::vector<Column> columns, Grid rows, Index index);

    /// Whether the columns, the kinds of the cells and the index all agree.
    bool consistent() const;

    const std::vector<Column>& columns() const { return columns_; }
    /// Column 0 of a row holds its record's id.
    const Grid& rows() const { return rows_; }
    const Index& index() const { return index_; }

    std::optional<std::size_t> column_of(std::string_view name) const;
    /// In constant time; empty for an id that is not live.
    std::optional<std::size_t> row_of(RecordId id) const;
    RecordId id_in(std::size_t row) const { return rows_[row].front().whole(); }

    /// Takes the values of the columns after `id`; those left out are 0 or "". `no_record` once the ids have run out.
    RecordId insert(std::span<const Value> values);
    /// The same under a given id, which must not be live; ids that it passes over count as deleted.
    bool insert_as(RecordId id, std::span<const Value> values);
    /// Converts the value to the column's type. False for the column `id`, which never changes.
    bool set(std::size_t row, std::size_t column, const Value& value);
    /// Deletes the records in these rows and closes the gaps; answers how many went.
    std::size_t erase(std::span<const std::size_t> rows);
    /// Also forgets the ids, which start again at 1.
    void clear();
    void reindex();

    friend bool operator==(const Table&, const Table&) = default;

private:
    bool columns_are_sound() const;
    bool row_is_sound(std::size_t row) const;

    std::vector<Column> columns_;
    Grid rows_;
    Index index_;
};

}  // namespace kestrelan::tabledb
