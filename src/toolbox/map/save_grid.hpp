// The grid in which a map is saved, and the one line of text that holds it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::toolbox {

/// One saved object: its id, its x and y, and the values of its kind.
using SavedValues = std::vector<double>;

/// A column for each kind of object and a row for each object. As text it is a JSON array of columns, whose cells are
/// "E" when empty and else the text of a JSON array of numbers.
class SaveGrid {
public:
    static constexpr std::size_t width = 50;

    /// Empty unless the whole line is a sound grid.
    static std::optional<SaveGrid> read(std::string_view line);
    std::string write() const;

    /// Into the column's next row; the grid grows when it is full.
    void save_load_blob(std::size_t column, SavedValues values);

    std::size_t height() const { return columns_.front().size(); }
    const std::optional<SavedValues>& at(std::size_t column, std::size_t row) const { return columns_[column][row]; }

private:
    using Column = std::vector<std::optional<SavedValues>>;

    std::vector<Column> columns_{width, Column(50)};
    std::vector<std::size_t> data_counter = std::vector<std::size_t>(width);  // Each column's next row.
};

}  // namespace kestrelan::toolbox
