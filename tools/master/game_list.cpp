#include "master/game_list.hpp"

#include <algorithm>
#include <limits>

#include "runtime/json.hpp"
#include "runtime/text.hpp"

namespace kestrelan::master {
namespace {

constexpr std::size_t max_list_bytes = 256 << 10;

bool passes(const Game& game, const online::ServerData& filters) {
    return std::ranges::equal(filters, game.data, [](const std::string& filter, const std::string& value) {
        return filter.empty() || filter == value;
    });
}

/// Any key but "data1" to "data8" sorts by date.
void sort(std::vector<const Game*>& games, const online::ListQuery& query) {
    std::ranges::sort(games, {}, &Game::date);
    for (std::size_t i = 0; i < query.filters.size(); ++i) {
        if (query.sort_key != online::data_key(i)) continue;
        std::ranges::stable_sort(games, [i](const Game* a, const Game* b) { return a->data[i] < b->data[i]; });
    }
    if (query.direction != "ASC") std::ranges::reverse(games);
}

runtime::Json entry_of(const Game& game) {
    runtime::Json entry = {{"ip", game.address}};
    for (std::size_t i = 0; i < game.data.size(); ++i) entry[online::data_key(i)] = game.data[i];
    return entry;
}

}  // namespace

std::optional<Endpoint> Game::endpoint() const {
    const auto port = seen_port ? seen_port : online::parse_port(data.back());
    return port ? std::optional(Endpoint{address, *port}) : std::nullopt;
}

std::string game_list(std::vector<const Game*> games, const online::ListQuery& query) {
    std::erase_if(games, [&](const Game* game) { return !passes(*game, query.filters); });
    sort(games, query);
    if (const auto limit = runtime::parse_whole(query.limit, 0, std::numeric_limits<int>::max())) {
        games.resize(std::min(games.size(), std::size_t(*limit)));
    }

    auto entries = runtime::Json::array();
    std::size_t bytes = 0;
    for (const Game* game : games) {
        auto entry = entry_of(*game);
        bytes += runtime::json_encode(entry).size();
        if (bytes > max_list_bytes) break;
        entries.push_back(std::move(entry));
    }
    return runtime::json_encode({{"default", std::move(entries)}});
}

}  // namespace kestrelan::master
