// The deck's stat names and a card's values for them, each a list joined by ",".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::rules {

struct Stat {
    std::string name;
    double value = 0;
};

/// One for each name that is not blank, up to ten; the first is shown on zone 1. Values are read by position, and one
/// that is missing, blank or no number is 0. There are none until the names have arrived.
std::vector<Stat> stats_of(std::string_view names, std::string_view values);

/// As a card shows them: the first stat on a line of its own, the others in pairs.
std::string stat_text(const std::vector<Stat>& stats);

}  // namespace kestrelan::rules
