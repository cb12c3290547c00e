#include "master/server.hpp"

#include <algorithm>
#include <utility>

namespace kestrelan::master {
namespace {

using namespace std::chrono_literals;
using online::Code;
using Type = platform::NetworkEvent::Type;

constexpr std::size_t max_callers = 900;  // Within the usual limit of 1,024 open files.
constexpr std::ptrdiff_t max_callers_per_address = 16;
constexpr int max_accepts_per_round = 64;

constexpr Time time_for_a_request = 10s;
constexpr Time longest_silence_of_a_host = 10min;  // Three keepalives and a bit.
constexpr Time wait_for_host_line = 5s;
constexpr Time wait_for_joiner_line = 1s;  // A joiner gives up on the master after two.

}  // namespace

Server::Server(platform::Network& network, const Endpoint& local)
    : network_(network), udp_(network.open_udp(local)), listener_(network.listen(local)) {}

void Server::serve(Time now) {
    now_ = now;
    hosts_seen_.expire(now);
    joiners_seen_.expire(now);
    std::erase_if(callers_, [now](const auto& entry) { return now > entry.second.hang_up_at; });

    accept_callers();
    for (const auto& event : network_.poll()) receive(event);

    // A UDP line may come before or after the request that it belongs to, so they are paired only now.
    for (auto& [id, caller] : callers_) {
        if (caller.game) locate_game(caller);
    }
    for (auto& [id, caller] : callers_) {
        if (caller.unanswered) introduce(caller);
    }
}

void Server::accept_callers() {
    for (int i = 0; i < max_accepts_per_round; ++i) {
        auto connection = listener_->accept();
        if (!connection) return;
        if (!has_room_for(connection->peer().address)) continue;
        const auto id = connection->id();
        callers_.emplace(id, Caller{std::move(connection), now_ + time_for_a_request});
    }
}

bool Server::has_room_for(const std::string& address) const {
    const auto from_there = [&](const auto& entry) { return entry.second.address() == address; };
    return callers_.size() < max_callers && std::ranges::count_if(callers_, from_there) < max_callers_per_address;
}

void Server::receive(const platform::NetworkEvent& event) {
    if (event.type == Type::datagram) return note_udp_line(event);

    const auto caller = callers_.find(event.socket);
    if (caller == callers_.end()) return;
    if (event.type != Type::stream_data || !read_requests(caller->second, event.data)) callers_.erase(caller);
}

void Server::note_udp_line(const platform::NetworkEvent& event) {
    if (event.data == online::line(online::word::reg)) hosts_seen_.add(event.from, now_);
    if (event.data == online::line(online::word::connect)) joiners_seen_.add(event.from, now_);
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
    } else {
        send_list(caller, std::get<online::ListQuery>(request));
    }
    return true;
}

void Server::send_list(Caller& caller, const online::ListQuery& query) const {
    std::vector<const Game*> games;
    for (const auto& [id, host] : callers_) {
        if (host.game) games.push_back(&*host.game);
    }
    caller.connection->send(online::message(Code::MASTER_LOBBYDATA, game_list(std::move(games), query)));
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
        host->connection->send(online::connect_info({joiner.address(), *joiner_port}));
        joiner.connection->send(online::connect_info(*host_endpoint));
    } else if (now_ - *joiner.asked_at >= wait_for_joiner_line) {
        // The host can't be told where to punch, but its port may be open anyway.
        joiner.connection->send(online::connect_info(*host_endpoint));
    } else {
        return;
    }
    joiner.unanswered.reset();
}

Server::Caller* Server::newest_host_at(const std::string& address) {
    Caller* newest = nullptr;
    for (auto& [id, host] : callers_) {
        if (!host.game || host.address() != address) continue;
        if (!newest || host.game->date > newest->game->date) newest = &host;
    }
    return newest;
}

}  // namespace kestrelan::master
