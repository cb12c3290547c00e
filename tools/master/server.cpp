#include "master/server.hpp"

#include <algorithm>
#include <utility>

namespace kestrelan::master {
namespace {

using namespace std::chrono_literals;
using online::Code;
using Type = platform::NetworkEvent::Type;

// All three together stay within the usual limit of 1,024 open files.
constexpr std::size_t max_requests = 192;
constexpr std::size_t max_requests_per_address = 8;
constexpr std::size_t max_games = 640;
constexpr std::size_t max_games_per_address = 16;
constexpr std::size_t max_finished = 64;
// As many as the system keeps waiting, so that no caller queues behind a flood.
constexpr int max_accepts_per_round = 4096;

// A game sends its whole request at once, so a caller that has not within a second is not playing.
constexpr Time time_for_a_request = 1s;
constexpr Time time_to_deliver = 1s;
constexpr Time longest_silence_of_a_host = 10min;  // Three keepalives and a bit.
constexpr Time wait_for_host_line = 5s;
constexpr Time wait_for_joiner_line = 1s;  // A joiner gives up on the master after two.
// A host punches an announced joiner for 5 s, and gives it a place of its own for so long: one address has one at a
// time.
constexpr Time time_between_announcements = 5s;
constexpr std::size_t max_announced_per_host = 64;

}  // namespace

Server::Server(platform::Network& network, const Endpoint& local)
    : network_(network),
      udp_(network.open_udp(local)),
      listener_(network.listen(local)),
      requests_(max_requests, max_requests_per_address),
      games_(max_games, max_games_per_address) {}

void Server::serve(Time now) {
    now_ = now;
    hosts_seen_.expire(now);
    joiners_seen_.expire(now);
    hang_up_on_the_late();

    accept_callers();
    for (const auto& event : network_.poll()) receive(event);

    // A UDP line may come before or after the request that it belongs to, so they are paired only now.
    for (auto& [id, host] : games_) locate_game(host);
    for (auto& [id, joiner] : requests_) {
        if (joiner.unanswered) introduce(joiner);
    }
    for (auto caller = requests_.begin(); caller != requests_.end();) {
        const auto next = std::next(caller);
        if (caller->second.answered) finish(caller);
        caller = next;
    }
}

void Server::hang_up_on_the_late() {
    const auto late = [this](const auto& caller) { return now_ > caller.hang_up_at; };
    requests_.erase_if(late);
    games_.erase_if(late);
    std::erase_if(finished_, [&](const auto& entry) { return late(entry.second); });
}

void Server::accept_callers() {
    for (int i = 0; i < max_accepts_per_round; ++i) {
        auto connection = listener_->accept();
        if (!connection) return;
        const std::string address = connection->peer().address;
        const auto busyness = crowd_.call(address, now_);
        requests_.note(address, busyness);
        games_.note(address, busyness);
        if (!requests_.make_room(address, busyness)) continue;
        requests_.add(
            {.connection = std::move(connection), .hang_up_at = now_ + time_for_a_request, .busyness = busyness},
            busyness);
    }
}

void Server::receive(const platform::NetworkEvent& event) {
    if (event.type == Type::datagram) return note_udp_line(event);

    if (const auto caller = requests_.find(event.socket); caller != requests_.end()) {
        if (event.type != Type::stream_data) return requests_.erase(caller);
        return read_request(caller, event.data);
    }
    if (const auto host = games_.find(event.socket); host != games_.end()) {
        if (event.type != Type::stream_data) return games_.erase(host);
        return read_keepalives(host, event.data);
    }
    // What a caller sends after its answer is of no interest, but its hanging up ends the wait for delivery.
    if (event.type != Type::stream_data) finished_.erase(event.socket);
}

void Server::note_udp_line(const platform::NetworkEvent& event) {
    if (event.data == online::line(online::word::reg)) hosts_seen_.add(event.from, now_);
    if (event.data == online::line(online::word::connect)) joiners_seen_.add(event.from, now_);
}

void Server::read_request(CallerTable::Callers::iterator caller, std::string_view piece) {
    if (!read_requests(caller->second, piece)) return requests_.erase(caller);
    if (caller->second.game) register_game(caller);
}

void Server::read_keepalives(CallerTable::Callers::iterator host, std::string_view piece) {
    if (!read_requests(host->second, piece)) games_.erase(host);
}

bool Server::read_requests(Caller& caller, std::string_view piece) {
    for (const auto& request : caller.reader.read(piece)) {
        if (!take(caller, request)) return false;
    }
    return !caller.reader.broken();
}

bool Server::take(Caller& caller, const Request& request) {
    if (std::holds_alternative<Keepalive>(request)) {
        caller.hang_up_at = now_ + longest_silence_of_a_host;
        return caller.game.has_value();
    }
    if (caller.asked_at) return false;
    caller.asked_at = now_;

    if (const auto* registration = std::get_if<Registration>(&request)) {
        caller.game = Game{caller.address(), registration->data, ++registrations_};
        caller.hang_up_at = now_ + longest_silence_of_a_host;
    } else if (const auto* wish = std::get_if<ConnectRequest>(&request)) {
        caller.unanswered = *wish;
        caller.hang_up_at = now_ + 2 * wait_for_joiner_line;
    } else {
        list_games(caller, std::get<online::ListQuery>(request));
    }
    return true;
}

void Server::list_games(Caller& caller, const online::ListQuery& query) const {
    std::vector<const Game*> games;
    for (const auto& [id, host] : games_) games.push_back(&*host.game);
    caller.connection->send(online::message(Code::MASTER_LOBBYDATA, game_list(std::move(games), query)));
    caller.answered = true;
}

void Server::register_game(CallerTable::Callers::iterator host) {
    auto caller = requests_.take(host);
    if (!games_.make_room(caller.address(), caller.busyness)) return;
    const auto busyness = caller.busyness;
    games_.add(std::move(caller), busyness);
}

/// The peer closes the connection once it has the answer, which thereby leaves before the close.
void Server::finish(CallerTable::Callers::iterator caller) {
    if (finished_.size() >= max_finished) finished_.erase(finished_.begin());
    auto connection = std::move(requests_.take(caller).connection);
    const auto id = connection->id();
    finished_.emplace(id, Finished{std::move(connection), now_ + time_to_deliver});
}

void Server::locate_game(Caller& host) {
    if (host.game->seen_port || now_ - *host.asked_at > wait_for_host_line) return;
    host.game->seen_port = hosts_seen_.claim(host.address());
}

void Server::introduce(Caller& joiner) {
    auto* host = newest_host_at(joiner.unanswered->server_address);
    const auto host_endpoint = host ? host->game->endpoint() : std::nullopt;
    const auto joiner_port = joiners_seen_.claim(joiner.address());

    if (!host_endpoint) {
        joiner.connection->send(online::message(Code::MASTER_SERVERNOTCONNECTED));
    } else if (joiner_port) {
        if (may_announce(*host, joiner.address())) {
            host->connection->send(online::connect_info({joiner.address(), *joiner_port}));
        }
        joiner.connection->send(online::connect_info(*host_endpoint));
    } else if (now_ - *joiner.asked_at >= wait_for_joiner_line) {
        // The host can't be told where to punch, but its port may be open anyway.
        joiner.connection->send(online::connect_info(*host_endpoint));
    } else {
        return;
    }
    joiner.unanswered.reset();
    joiner.answered = true;
}

/// Whether the host may be told of a joiner at that address now, which is then noted. An honest joiner asks once in
/// each attempt; anyone else could have the host punch the endpoints of their choice as often as they liked.
bool Server::may_announce(Caller& host, const std::string& joiner_address) const {
    auto& announced = host.joiners_announced;
    std::erase_if(announced, [this](const auto& entry) { return now_ - entry.second >= time_between_announcements; });
    if (announced.contains(joiner_address)) return false;
    if (announced.size() >= max_announced_per_host) {
        announced.erase(std::ranges::min_element(announced, {}, [](const auto& entry) { return entry.second; }));
    }
    announced.emplace(joiner_address, now_);
    return true;
}

Caller* Server::newest_host_at(const std::string& address) {
    Caller* newest = nullptr;
    for (auto& [id, host] : games_) {
        if (host.address() != address) continue;
        if (!newest || host.game->date > newest->game->date) newest = &host;
    }
    return newest;
}

}  // namespace kestrelan::master
