// A deck's stat names and a card's values, as the editors' fields see them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::decks {

inline constexpr std::size_t stat_field_count = 10;

/// An entry for each field, "" where it is empty. A deck written by hand may have more, which no field shows.
using StatList = std::vector<std::string>;

/// The game passes over empty names, so they go to the end.
StatList split_stat_names(std::string_view text);
/// Values keep their positions.
StatList split_stat_values(std::string_view text);
std::string join_stats(const StatList& list);

/// `list` with the entries that stand beside an empty name moved behind the others, which is where the game and the
/// editors look for them once the names have closed up.
StatList close_gaps(StatList list, const StatList& names);

}  // namespace kestrelan::decks
