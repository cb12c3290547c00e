// CSV lines, in which the database takes its lists of names and values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tabledb/value.hpp"

namespace kestrelan::tabledb {

/// A value that holds a double quote, the separator or a line break is quoted.
std::string csv_compose_line(const Row& values, char separator = ',');

/// Texts, or numbers when asked. n separators outside quotes give n + 1 values, and the empty line gives none.
Row csv_parse_line(std::string_view line, char separator = ',', bool as_numbers = false);

/// The lines of a CSV text, which point into it: a line break within quotes ends none. Empty when a quote stays open.
std::optional<std::vector<std::string_view>> csv_split_lines(std::string_view text, char separator);

}  // namespace kestrelan::tabledb
