// The five lines that stand for one table in a file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tabledb/table.hpp"

namespace kestrelan::tabledb {

inline constexpr std::size_t lines_per_block = 5;

/// The name, then columns, rows, id index and types as JSON; no line feed after the last.
std::string write_table_block(std::string_view name, const Table& table);

/// The table that the lines after the name describe; empty unless they are well-formed and agree with each other.
std::optional<Table> read_table_block(std::span<const std::string_view, lines_per_block> lines);

}  // namespace kestrelan::tabledb
