/*
 * Turns comma-separated text into the editors' fields and back, and moves entries whose name is
 * empty to the end.
 */
#include "decks/editor/stat_list.hpp"

#include <algorithm>

#include "tabledb/string_parse.hpp"

namespace kestrelan::decks {
namespace {

StatList padded(StatList list, std::size_t size) {
    // Grows the list but doesn't cut it: for a size of 10, 3 entries become 10 and 12 stay 12.
    list.resize(std::max(list.size(), size));
    return list;
}

}  // namespace

StatList split_stat_names(std::string_view text) {
    return padded(tabledb::string_parse(text, ",", true), stat_field_count);
}

StatList split_stat_values(std::string_view text) {
    return padded(tabledb::string_parse(text, ",", false), stat_field_count);
}

std::string join_stats(const StatList& list) {
    std::string text;
    for (const std::string& entry : list) text.append(&entry == &list.front() ? "" : ",").append(entry);
    return text;
}

StatList close_gaps(StatList list, const StatList& names) {
    list = padded(std::move(list), names.size());
    StatList named;
    StatList nameless;
    // Names A, empty, C with the values 1, 2, 3 give 1, 3, 2. Entries beyond the last name count
    // as nameless.
    for (std::size_t i = 0; i < list.size(); ++i) {
        (i < names.size() && !names[i].empty() ? named : nameless).push_back(std::move(list[i]));
    }
    named.insert(named.end(), nameless.begin(), nameless.end());
    return named;
}

}  // namespace kestrelan::decks
