/*
 * Writes rows as CSV lines and reads them back, with quotes around values that need them. Both
 * parsing and splitting rest on first_field(), which finds where a written value ends; a quote has
 * meaning only if the value starts with one. Splitting yields views of whole lines, and
 * csv_parse_line() takes one such line and removes the quoting.
 */
#include "tabledb/csv.hpp"

#include <algorithm>

#include "runtime/text.hpp"

namespace kestrelan::tabledb {
namespace {

constexpr char quote = '"';

std::string composed(std::string text, char separator) {
    const char special[] = {quote, separator, '\n', '\r'};
    // The length is passed because the array has no terminating zero.
    if (text.find_first_of(special, 0, std::size(special)) == std::string::npos) return text;
    return quote + runtime::replace_all(std::move(text), "\"", "\"\"") + quote;
}

std::string unquoted(std::string_view field) {
    if (!field.starts_with(quote)) return std::string(field);
    // The outer quotes go before the doubled ones are halved: `""""` becomes `""` and then `"`.
    // The other way round nothing would be left.
    field.remove_prefix(1);
    if (field.ends_with(quote)) field.remove_suffix(1);
    return runtime::replace_all(std::string(field), "\"\"", "\"");
}

/// The value at the start of `rest` as it is written; quotes count only when it starts with one.
std::string_view first_field(std::string_view rest, std::string_view ends) {
    if (!rest.starts_with(quote)) return rest.substr(0, rest.find_first_of(ends));
    bool inside = false;
    const auto end = std::ranges::find_if(rest, [&](char character) {
        // A doubled quote flips this twice and so changes nothing. If the quote never closes, the
        // field runs to the end of `rest`.
        if (character == quote) inside = !inside;
        return !inside && ends.find(character) != std::string_view::npos;
    });
    return {rest.begin(), end};
}

/// The line at the start of `rest`, without its line feed; empty when it has a quote that stays open.
std::optional<std::string_view> first_line(std::string_view rest, char separator) {
    const char ends[] = {separator, '\n'};
    // Goes field by field, since only a field's start tells whether its quotes count. In
    // `a,"b\nc"\nd` the fields take 1 and 5 characters, so the line is 7 long with the comma.
    for (std::size_t length = 0;; ++length) {
        const std::string_view field = first_field(rest.substr(length), {ends, std::size(ends)});
        if (field.starts_with(quote) && std::ranges::count(field, quote) % 2 != 0) return std::nullopt;
        length += field.size();
        if (length == rest.size() || rest[length] == '\n') return rest.substr(0, length);
    }
}

}  // namespace

std::string csv_compose_line(const Row& values, char separator) {
    std::string line;
    for (const Value& value : values) {
        // Compares addresses, so that a later value equal to the first still gets its separator.
        if (&value != &values.front()) line += separator;
        line += composed(value.text(), separator);
    }
    return line;
}

Row csv_parse_line(std::string_view line, char separator, bool as_numbers) {
    Row values;
    if (line.empty()) return values;
    // `<=` lets a separator at the end yield a last empty value: `a,` leaves `start` at 2, the
    // size, and gives two values.
    for (std::size_t start = 0; start <= line.size();) {
        const std::string_view field = first_field(line.substr(start), {&separator, 1});
        Value value = unquoted(field);
        values.push_back(as_numbers ? Value(value.number()) : std::move(value));
        start += field.size() + 1;
    }
    return values;
}

std::optional<std::vector<std::string_view>> csv_split_lines(std::string_view text, char separator) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto line = first_line(text, separator);
        if (!line) return std::nullopt;
        // The last line may lack a line feed, hence the minimum. This uses the length before the
        // carriage return is cut off below.
        text.remove_prefix(std::min(text.size(), line->size() + 1));
        if (line->ends_with('\r')) line->remove_suffix(1);
        lines.push_back(*line);
    }
    return lines;
}

}  // namespace kestrelan::tabledb
