/*
 * Converts a grid to one line of JSON and back. Cells are encoded twice: the numbers become JSON
 * text, and that text is a string in its column's array. Reading gives up at the first flaw, so a
 * caller gets a whole grid or none.
 */
#include "toolbox/map/save_grid.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "runtime/json.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::Json;

constexpr const char* empty_cell = "E";
constexpr std::size_t rows_per_growth = 10;

std::optional<SavedValues> values_in(const Json& cell) {
    const auto list = cell.is_string() ? runtime::json_decode(cell.get_ref<const std::string&>()) : std::nullopt;
    // An empty list passes, as all_of holds for no elements; how many values a cell needs is for
    // the caller to check.
    if (!list || !list->is_array() || !std::all_of(list->begin(), list->end(), std::mem_fn(&Json::is_number)))
        return {};
    return list->get<SavedValues>();
}

}  // namespace

std::optional<SaveGrid> SaveGrid::read(std::string_view line) {
    const auto columns = runtime::json_decode(line);
    if (!columns || !columns->is_array() || columns->size() != width) return {};

    SaveGrid grid;
    for (std::size_t index = 0; index < width; ++index) {
        const Json& cells = (*columns)[index];
        // Index 0 proves that the front is an array before other columns are measured against it.
        // Equal heights let height() ask the first column alone.
        if (!cells.is_array() || cells.size() != columns->front().size()) return {};

        Column& column = grid.columns_[index];
        // A new grid starts with 50 empty rows, which must go before the cells are appended.
        column.clear();
        for (const Json& cell : cells) {
            const bool empty = cell == empty_cell;
            column.push_back(empty ? std::nullopt : values_in(cell));
            if (!empty && !column.back()) return {};
        }
    }
    return grid;
}

std::string SaveGrid::write() const {
    Json columns = Json::array();
    for (const Column& column : columns_) {
        Json& cells = columns.emplace_back(Json::array());
        for (const auto& cell : column) cells.push_back(cell ? Json(*cell).dump() : empty_cell);
    }
    return columns.dump();
}

void SaveGrid::save_load_blob(std::size_t column, SavedValues values) {
    const std::size_t row = data_counter[column]++;
    // A column's 51st object gets row 50, which equals the height, so all columns grow to 60 rows
    // together.
    if (row == height()) {
        for (Column& each : columns_) each.resize(row + rows_per_growth);
    }
    columns_[column][row] = std::move(values);
}

}  // namespace kestrelan::toolbox
