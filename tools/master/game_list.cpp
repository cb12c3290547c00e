/*
 * Turns the registered games into the JSON list that answers a query: filter, sort, choose what
 * fits, then join the entries made when each game was constructed. The choice is made in rounds by
 * address, but the answer keeps the sorted order. The listed games and addresses are only pointed
 * to, so they have to outlive the call.
 */
#include "master/game_list.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>

#include "net/tables.hpp"
#include "runtime/json.hpp"
#include "runtime/text.hpp"

namespace kestrelan::master {
namespace {

using net::tables::master::max_list_bytes;

constexpr std::string_view list_start = R"({"default":[)";
constexpr std::string_view list_end = "]}";

bool passes(const Game& game, const online::ServerData& filters) {
    // An empty filter lets any value pass; the others have to match exactly, each at its own
    // position.
    return std::ranges::equal(filters, game.data, [](const std::string& filter, const std::string& value) {
        return filter.empty() || filter == value;
    });
}

/// Any key but "data1" to "data8" sorts by date.
void sort(std::vector<Listed>& games, const online::ListQuery& query) {
    std::ranges::sort(games, {}, [](const Listed& listed) { return listed.game->date; });
    for (std::size_t i = 0; i < query.filters.size(); ++i) {
        if (query.sort_key != online::data_key(i)) continue;
        // A stable sort keeps games with equal values in order of date. The reversal below turns
        // that round too, so in a descending list the newest of the equals comes first.
        std::ranges::stable_sort(games,
                                 [i](const Listed& a, const Listed& b) { return a.game->data[i] < b.game->data[i]; });
    }
    if (query.direction != "ASC") std::ranges::reverse(games);
}

std::string entry_of(std::string_view address, const online::ServerData& data) {
    runtime::Json entry = {{"ip", std::string(address)}};
    for (std::size_t i = 0; i < data.size(); ++i) entry[online::data_key(i)] = data[i];
    return runtime::json_encode(entry);
}

/// Which of the sorted games the answer holds, in their order: up to the limit, the first of each address, then the
/// second, and so on; and of those, so many as fit, smallest first in each round.
std::vector<bool> chosen(const std::vector<Listed>& games, std::size_t limit) {
    struct Candidate {
        std::size_t round;  // How many games of its address come before it.
        std::size_t bytes;
        std::size_t position;
    };
    std::vector<Candidate> candidates;
    std::map<std::string_view, std::size_t> before;
    for (std::size_t i = 0; i < games.size(); ++i) {
        // The extra byte is for a comma. The first entry has none, so the sum is one byte too high
        // at most and never too low.
        candidates.push_back({before[games[i].address]++, games[i].game->entry.size() + 1, i});
    }
    const auto in_turn = [](const Candidate& c) { return std::tuple(c.round, c.position); };
    std::ranges::sort(candidates, {}, in_turn);
    // With games of A, A and B in this order and a limit of 2, the rounds are 0, 1 and 0, so the
    // first of A and the one of B stay.
    candidates.resize(std::min(candidates.size(), limit));
    std::ranges::sort(candidates, {}, [](const Candidate& c) { return std::tuple(c.round, c.bytes, c.position); });

    std::vector<bool> taken(games.size());
    std::size_t bytes = list_start.size() + list_end.size();
    for (const Candidate& candidate : candidates) {
        // Goes on rather than stopping: the rest of this round is no smaller, but a later round
        // may begin with an entry that still fits.
        if (bytes + candidate.bytes > max_list_bytes) continue;
        bytes += candidate.bytes;
        taken[candidate.position] = true;
    }
    return taken;
}

}  // namespace

void SeenPorts::add(std::uint16_t port) {
    if (!first_) first_ = port;
    // The same port again is no contradiction; once a different one has come, this stays true.
    several_ = several_ || port != *first_;
}

std::optional<std::uint16_t> SeenPorts::best_guess(std::optional<std::uint16_t> hosted) const {
    // If only 5000 was seen, the answer is 5000, whatever is hosted. If 5000 and 6000 were seen
    // and 7000 is hosted, it is 7000; with no hosted port it is the first, 5000.
    return several_ && hosted ? hosted : first_ ? first_ : hosted;
}

Game::Game(std::string_view address, online::ServerData data_, std::uint64_t date_)
    : data(std::move(data_)), date(date_), entry(entry_of(address, data)) {}

std::optional<Endpoint> Game::endpoint(std::string_view address) const {
    const auto port = seen.best_guess(online::parse_port(data.back()));
    return port ? std::optional(Endpoint{std::string(address), *port}) : std::nullopt;
}

std::string game_list(std::vector<Listed> games, const online::ListQuery& query) {
    std::erase_if(games, [&](const Listed& listed) { return !passes(*listed.game, query.filters); });
    sort(games, query);
    // A limit that is no whole number in this range means no limit, while 0 gives an empty list.
    const auto limit = runtime::parse_whole(query.limit, 0, std::numeric_limits<int>::max());
    const auto taken = chosen(games, limit ? std::size_t(*limit) : games.size());

    std::string list(list_start);
    bool first = true;
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (!taken[i]) continue;
        if (!std::exchange(first, false)) list += ',';
        list += games[i].game->entry;
    }
    return list += list_end;
}

}  // namespace kestrelan::master
