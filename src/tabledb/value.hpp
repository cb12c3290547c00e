// What a cell of a table holds.
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kestrelan::tabledb {

/// A number, a text, or by default no value. A number never equals a text.
class Value {
public:
    Value() = default;
    Value(double number) : content_(number) {}
    Value(int number) : content_(double(number)) {}
    Value(std::string text) : content_(std::move(text)) {}
    Value(std::string_view text) : content_(std::string(text)) {}
    Value(const char* text) : content_(std::string(text)) {}

    bool is_number() const { return std::holds_alternative<double>(content_); }
    bool is_text() const { return std::holds_alternative<std::string>(content_); }
    bool has_value() const { return is_number() || is_text(); }

    /// Always finite: a text that is no number counts as 0, and so does no value.
    double number() const;
    /// The whole part of `number`, held within an int's range.
    int whole() const;
    /// A number in its shortest exact form; "" for no value.
    std::string text() const;

    /// No value comes first, then the numbers, then the texts by their character codes.
    friend auto operator<=>(const Value&, const Value&) = default;

private:
    std::variant<std::monostate, double, std::string> content_;
};

using Row = std::vector<Value>;
/// Indexed as `grid[row][column]`.
using Grid = std::vector<Row>;

}  // namespace kestrelan::tabledb
