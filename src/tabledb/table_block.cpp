/*
 * Writes a table as five lines of text and reads such lines back. Writing builds each JSON line
 * through one helper, from the columns, the grid and the index. Reading takes the columns from
 * their numbers and types together, then the grid, then the index, which needs the grid's row
 * count to judge its positions. A malformed line ends in an empty result, and the finished table
 * must still pass `Table::consistent`.
 */
#include "tabledb/table_block.hpp"

#include <cstdint>

#include "runtime/json.hpp"
#include "runtime/text.hpp"

namespace kestrelan::tabledb {
namespace {

using runtime::Json;

// Stands in the index line for an id without a row; real rows count from 0, so the two cannot
// clash.
constexpr int deleted_row = -1;

// The lines are put together by hand so that columns and ids keep their order, which a reader of the file needs.

std::string json_quoted(std::string text) {
    // The encoder escapes line feeds, so a text cannot break its line in two.
    return runtime::json_encode(Json(std::move(text)));
}

/// `item(0)` to `item(count - 1)`, separated by commas, between the two brackets.
template <class Item>
std::string listed(std::string_view brackets, std::size_t count, Item item) {
    std::string text(1, brackets.front());
    for (std::size_t i = 0; i < count; ++i) text.append(i == 0 ? "" : ",").append(item(i));
    return text += brackets.back();
}

// Numbers stay bare and texts are quoted, which is how `read_cell` tells 3 from "3".
std::string row_text(const Row& row) {
    return listed("[]", row.size(),
                  [&](auto i) { return row[i].is_number() ? row[i].text() : json_quoted(row[i].text()); });
}

std::string grid_line(const Grid& rows) {
    // No rows give an empty line instead of "[]"; `read_grid` has a case for it.
    return rows.empty() ? "" : listed("[]", rows.size(), [&](auto i) { return row_text(rows[i]); });
}

std::string index_line(const Table::Index& index) {
    // The key is the id, one more than the place: rows 0, none and 1 become {"1":0,"2":-1,"3":1}.
    return listed("{}", index.size(), [&](auto i) {
        return '"' + std::to_string(i + 1) + "\":" + std::to_string(index[i] ? int(*index[i]) : deleted_row);
    });
}

template <class Describe>
std::string columns_line(const std::vector<Column>& columns, Describe describe) {
    // `describe` must answer finished JSON, a bare number or a quoted type, since it goes in as it
    // is.
    return listed("{}", columns.size(), [&](auto i) { return json_quoted(columns[i].name) + ":" + describe(i); });
}

/// A position in something of this size.
std::optional<std::size_t> position_in(std::size_t size, const Json& number) {
    // Negative and fractional numbers fail the first test. The comparison comes before the
    // narrowing to `size_t`, so a huge number cannot wrap into range.
    if (!number.is_number_unsigned() || number.get<std::uint64_t>() >= size) return std::nullopt;
    return number.get<std::size_t>();
}

/// A number given to two columns leaves another column without a name, which no consistent table has.
std::optional<std::vector<Column>> read_columns(std::string_view numbers_line, std::string_view types_line) {
    const auto numbers = runtime::json_decode(numbers_line);
    const auto types = runtime::json_decode(types_line);
    // Equal sizes, with the lookup of each name below, leave no type over without a column.
    if (!numbers || !types || !numbers->is_object() || numbers->size() != types->size()) return std::nullopt;

    // Made at full size because entries may come in another order than the columns; the number
    // decides the place.
    std::vector<Column> columns(numbers->size());
    for (const auto& entry : numbers->items()) {
        const auto number = position_in(columns.size(), entry.value());
        auto type = runtime::json_text(*types, entry.key());
        if (!number || !type) return std::nullopt;
        columns[*number] = {entry.key(), std::move(*type)};
    }
    return columns;
}

/// Anything but a number or a text becomes no value, which no consistent table holds.
Value read_cell(Json& cell) {
    // Moves the text out of the decoded JSON, which is why the cell is not const.
    if (cell.is_string()) return std::move(cell.get_ref<std::string&>());
    return cell.is_number() ? Value(cell.get<double>()) : Value();
}

std::optional<Grid> read_grid(std::string_view line) {
    if (line.empty()) return Grid();
    auto rows = runtime::json_decode(line);
    if (!rows || !rows->is_array()) return std::nullopt;

    Grid grid;
    for (Json& cells : *rows) {
        if (!cells.is_array()) return std::nullopt;
        Row& row = grid.emplace_back();
        row.reserve(cells.size());
        for (Json& cell : cells) row.push_back(read_cell(cell));
    }
    return grid;
}

std::optional<Table::Index> read_index(std::string_view line, std::size_t row_count) {
    const auto entries = runtime::json_decode(line);
    if (!entries || !entries->is_object()) return std::nullopt;

    // An id may not exceed the number of entries, so gaps are refused: in {"1":0,"3":1} the 3 is
    // out of range.
    Table::Index index(entries->size());
    for (const auto& entry : entries->items()) {
        const auto id = runtime::parse_whole(entry.key(), 1, int(index.size()));
        const auto row = position_in(row_count, entry.value());
        // `position_in` is empty for -1 and for nonsense alike, so the entry itself has to tell a
        // deleted id from a bad row.
        if (!id || (!row && entry.value() != deleted_row)) return std::nullopt;
        index[std::size_t(*id - 1)] = row;
    }
    return index;
}

}  // namespace

// The name goes in unescaped, so it must hold no line feed, and an empty one could not be read
// back.
std::string write_table_block(std::string_view name, const Table& table) {
    const auto& columns = table.columns();
    return std::string(name) + '\n' + columns_line(columns, [](auto i) { return std::to_string(i); }) + '\n' +
           grid_line(table.rows()) + '\n' + index_line(table.index()) + '\n' +
           columns_line(columns, [&](auto i) { return json_quoted(columns[i].type); });
}

std::optional<Table> read_table_block(std::span<const std::string_view, lines_per_block> lines) {
    auto columns = read_columns(lines[1], lines[4]);
    auto rows = read_grid(lines[2]);
    // Without rows there is no count to check against; the index then stays empty too, so the test
    // below covers both.
    auto index = rows ? read_index(lines[3], rows->size()) : std::nullopt;
    if (lines[0].empty() || !columns || !index) return std::nullopt;

    Table table(std::move(*columns), std::move(*rows), std::move(*index));
    if (!table.consistent()) return std::nullopt;
    return table;
}

}  // namespace kestrelan::tabledb
