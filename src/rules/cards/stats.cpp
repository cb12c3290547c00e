#include "rules/cards/stats.hpp"

#include "rules/turn/choices.hpp"
#include "runtime/text.hpp"
#include "tabledb/string_parse.hpp"
#include "ui/queries.hpp"

namespace kestrelan::rules {
namespace {

// One for each zone. Without a bound, two long lists from the host would make megabytes of text for every card.
constexpr std::size_t most_stats = 10;

}  // namespace

std::vector<Stat> stats_of(std::string_view names, std::string_view values) {
    if (names == not_ready) return {};
    std::vector<Stat> stats;
    // A card drawn with a long list from the host splits no more of it than it shows, each time either list changes.
    for (std::string& name : tabledb::string_parse(names, ",", true, most_stats)) {
        const std::size_t comma = values.find(',');
        stats.push_back({std::move(name), runtime::parse_number(values.substr(0, comma)).value_or(0)});
        values.remove_prefix(comma == std::string_view::npos ? values.size() : comma + 1);
    }
    return stats;
}

std::string stat_text(const std::vector<Stat>& stats) {
    std::string text;
    int position = 0;
    for (const Stat& stat : stats) {
        if (++position > 1) text += ui::IsEven(position) ? "#" : "      ";
        text += stat.name + " : " + runtime::number_text(stat.value);
    }
    return text;
}

}  // namespace kestrelan::rules
