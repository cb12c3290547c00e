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
    const auto value_texts = runtime::split(values, ',');
    std::vector<Stat> stats;
    for (std::string& name : tabledb::string_parse(names, ",", true)) {
        if (stats.size() == most_stats) break;
        const std::string_view value = stats.size() < value_texts.size() ? value_texts[stats.size()] : "";
        stats.push_back({std::move(name), runtime::parse_number(value).value_or(0)});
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
