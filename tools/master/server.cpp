#include "master/server.hpp"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace kestrelan::master {
namespace {

using namespace std::chrono_literals;
using online::Code;
using Type = platform::NetworkEvent::Type;
namespace bounds = net::tables::master;

// A game's keepalive on its own timetable proves a game. Until then a game, like every connection, is a stranger among
// those of its address, so that the newest of them comes in: a host that restarts behind a router leaves a
// registration that nobody ends.
constexpr auto proven_game = net::Standing::steady;

// Callers accepted in one round, a batch at a time: each batch is read and answered before the next is accepted, so a
// caller waits for those ahead of it in its queue and in its batch, not for all that call while the round lasts.
constexpr int max_accepts_per_round = 4096;
constexpr int accepts_per_batch = 64;
constexpr std::size_t large_answer = 64 << 10;

constexpr Time wait_for_host_line = 5s;
// A game keeps alive every 3 minutes, and a keepalive on that timetable shows a player's program that stays: a forger
// that holds a place must hold it as long. The delays of the network may bring one a few seconds early.
constexpr Time keepalive_timetable = 3min - 5s;
constexpr Time wait_for_joiner_line = 1s;  // A joiner gives up on the master after two.
// A joiner sends a line every tenth of a second while it waits; once a port has sent again, those of other joiners at
// the address, or of a forger's ports that repeat, have as long to do so too.
constexpr Time wait_for_other_repeaters = 150ms;
// So many ports of one joiner's address are told to its host at once, and punched at by it.
constexpr std::size_t ports_told = 4;
// A game sends nothing but keepalives after its registration.
constexpr std::size_t keepalive_bytes = 16;
// An honest lobby asks now and then: a few lists at once, and two a second after that.
constexpr double lists_at_once = 8;
constexpr double lists_a_second = 2;

constexpr auto last_socket = platform::SocketId(std::numeric_limits<std::uint32_t>::max());

static_assert(bounds::kept_apart <= platform::max_kept_apart);

CallerKey key_of(const platform::NetworkEvent& event) {
    return {event.from.address, event.socket};
}

/// The keys of the address's connections, or lines, lie from the first to the last of these.
std::pair<CallerKey, CallerKey> callers_at(const std::string& address) {
    return {{address, platform::SocketId(0)}, {address, last_socket}};
}
std::pair<Endpoint, Endpoint> lines_from(const std::string& address) {
    return {{address, 0}, {address, std::numeric_limits<std::uint16_t>::max()}};
}

std::string address_of(const CallerKey& host) {
    return host.address + '#' + std::to_string(std::uint32_t(host.socket));
}

std::string text_of(const online::ListQuery& query) {
    std::string text = query.limit + '\0' + query.sort_key + '\0' + query.direction;
    for (const auto& filter : query.filters) text += '\0' + filter;
    return text;
}

}  // namespace

Server::Server(platform::Network& network, const Endpoint& local, std::size_t open_files, std::size_t receive_buffer)
    : network_(network),
      udp_(network.open_udp(local)),
      listener_(network.listen(local)),
      peers_(
          {bounds::bounds(open_files).callers, bounds::bounds(open_files).games, bounds::bounds(open_files).answered}),
      host_lines_(bounds::bounds(open_files).host_lines),
      joiner_lines_(bounds::bounds(open_files).joiner_lines),
      announcements_(bounds::bounds(open_files).announcements),
      list_budgets_(bounds::bounds(open_files).list_budgets),
      crowds_(bounds::bounds(open_files).crowds) {
    if (udp_ && receive_buffer > 0) udp_->reserve_receive_buffer(receive_buffer);
}

void Server::serve(Time now) {
    now_ = now;
    // Before the callers' time runs out: a joiner's fallback answer is due just when its caller would expire.
    answer_the_waiting();
    expire();
    for (int accepted = 0; accepted < max_accepts_per_round;) {
        const int batch = accept_callers();
        events_.clear();
        network_.poll(events_);
        for (const auto& event : events_) receive(event);
        accepted += batch;
        if (batch < accepts_per_batch) break;
    }
    keep_crowds_apart();
}

void Server::answer_the_waiting() {
    while (!waiting_.empty() && waiting_.begin()->first <= now_) {
        const CallerKey key = waiting_.begin()->second;
        waiting_.erase(waiting_.begin());
        const auto* peer = peers_.find(key);
        const auto* caller = peer ? std::get_if<Caller>(&peer->value.state) : nullptr;
        if (caller && caller->unanswered) settle(key, true);
    }
}

void Server::expire() {
    for (const auto& peer : peers_.expire(now_)) {
        if (std::holds_alternative<Host>(peer.value.state)) games_changed();
    }
    host_lines_.expire(now_);
    joiner_lines_.expire(now_);
    announcements_.expire(now_);
    list_budgets_.expire(now_);
    for (const auto& crowd : crowds_.expire(now_)) crowds_changed_ = crowds_changed_ || crowd.value.apart;
}

/// Answers how many it accepted: fewer than a batch when none wait any more.
int Server::accept_callers() {
    for (int i = 0; i < accepts_per_batch; ++i) {
        auto connection = listener_->accept();
        if (!connection) return i;
        CallerKey key{connection->peer().address, connection->id()};
        const std::string address = key.address;
        crowd(address, false);
        // Whoever makes way, or the newcomer when nobody does, is hung up on as its connection goes.
        const auto outcome = peers_.admit_to(calling, std::move(key), address, now_, net::Standing::stranger,
                                             Peer{std::move(connection)});
        if (outcome.displaced && outcome.displaced->address == address) crowd(address);
    }
    return accepts_per_batch;
}

void Server::receive(const platform::NetworkEvent& event) {
    if (event.type == Type::datagram) {
        if (event.data == online::line(online::word::reg)) note_host_line(event.from);
        if (event.data == online::line(online::word::connect)) note_joiner_line(event.from);
        return;
    }
    const auto key = key_of(event);
    const auto* peer = peers_.find(key);
    if (!peer) return;
    const bool data = event.type == Type::stream_data;
    switch (peer->section()) {
        case calling: return data ? read_request(key, event.data) : void(peers_.erase(key));
        case hosting:
            if (data) return read_keepalives(key, event.data);
            peers_.erase(key);
            return games_changed();
        default:
            // What a caller sends after its answer is of no interest, but its hanging up ends the wait for delivery.
            if (!data) peers_.erase(key);
    }
}

/// A line comes before or after the registration that it belongs to; whichever comes last pairs them.
void Server::note_host_line(const Endpoint& sender) {
    std::vector<CallerKey> registering;
    const auto [first, last] = callers_at(sender.address);
    peers_.for_each_between(first, last, [&](const auto& peer) {
        if (std::holds_alternative<Host>(peer.value.state) && now_ - peer.came <= wait_for_host_line) {
            registering.push_back(peer.key);
        }
    });
    for (const auto& key : registering) {
        peers_.update(key, [&](Peer& peer) { std::get<Host>(peer.state).game.seen.add(sender.port); });
    }
    if (registering.empty()) host_lines_.admit(sender, sender.address, now_);
}

/// A line that comes while joiners of its address wait counts for each of them; otherwise it waits for a request.
void Server::note_joiner_line(const Endpoint& sender) {
    std::vector<CallerKey> waiting;
    const auto [first, last] = callers_at(sender.address);
    peers_.for_each_between(first, last, [&](const auto& peer) {
        const auto* caller = std::get_if<Caller>(&peer.value.state);
        if (caller && caller->unanswered) waiting.push_back(peer.key);
    });
    for (const auto& key : waiting) {
        peers_.update(key, [&](Peer& peer) { std::get<Caller>(peer.state).ports.add(sender.port, true); });
        settle(key, false);
    }
    if (!waiting.empty()) return;
    if (joiner_lines_.admit(sender, sender.address, now_, net::Standing::stranger, 1).newcomer) return;
    joiner_lines_.update(sender, [](std::uint8_t& lines) { lines = std::uint8_t(std::min(lines + 1, 255)); });
}

void Server::read_request(const CallerKey& key, std::string_view piece) {
    std::vector<Request> requests;
    bool broken = false;
    bool asked = false;
    peers_.update(key, [&](Peer& peer) {
        auto& caller = std::get<Caller>(peer.state);
        requests = caller.reader.read(piece);
        broken = caller.reader.broken();
        asked = caller.asked_at.has_value();
    });
    if (requests.empty() && !broken) return;

    // One request to a connection; only a registration's keepalives follow it, on the game's connection.
    const bool registers = !requests.empty() && std::holds_alternative<Registration>(requests.front());
    const bool keepalives_after =
        std::all_of(requests.begin() + std::min<std::ptrdiff_t>(1, std::ssize(requests)), requests.end(),
                    [](const Request& request) { return std::holds_alternative<Keepalive>(request); });
    if (broken || asked || std::holds_alternative<Keepalive>(requests.front()) ||
        (requests.size() > 1 && !(registers && keepalives_after))) {
        peers_.erase(key);
        return;
    }
    peers_.touch(key, now_);
    peers_.update(key, [&](Peer& peer) { std::get<Caller>(peer.state).asked_at = now_; });
    const Request& request = requests.front();
    if (registers) {
        register_game(key, std::get<Registration>(request).data);
    } else if (const auto* query = std::get_if<online::ListQuery>(&request)) {
        list_games(key, *query);
    } else {
        wish_to_join(key, std::get<ConnectRequest>(request));
    }
}

void Server::read_keepalives(const CallerKey& key, std::string_view piece) {
    bool fine = true;
    peers_.update(key, [&](Peer& peer) {
        auto& host = std::get<Host>(peer.state);
        for (const auto& request : host.reader.read(piece)) fine = fine && std::holds_alternative<Keepalive>(request);
        fine = fine && !host.reader.broken();
    });
    if (!fine) {
        peers_.erase(key);
        return games_changed();
    }
    // A keepalive on the game's own timetable shows a game that stays.
    const Time last = peers_.find(key)->active;
    peers_.touch(key, now_);
    if (now_ - last >= keepalive_timetable) peers_.set_standing(key, proven_game);
}

void Server::register_game(const CallerKey& key, const online::ServerData& data) {
    // What a caller's reader took in stays with it: the game's keeps no more than a keepalive.
    Host host{RequestReader(keepalive_bytes, keepalive_bytes), Game(key.address, data, ++registrations_)};
    if (host.game.entry.size() > bounds::max_entry_bytes) return void(peers_.erase(key));

    std::vector<Endpoint> lines;
    const auto [first, last] = lines_from(key.address);
    host_lines_.for_each_between(first, last, [&](const auto& line) { lines.push_back(line.key); });
    for (const auto& line : lines) {
        host.game.seen.add(line.port);
        host_lines_.erase(line);
    }
    move(key, hosting, std::move(host));
    games_changed();
}

void Server::list_games(const CallerKey& key, const online::ListQuery& query) {
    if (!may_list(key.address)) return void(peers_.erase(key));
    const auto& answer = list_for(query);
    peers_.update(key, [&](Peer& caller) {
        // Whole in the system at once, rather than a piece in each round while others call.
        if (answer->size() > large_answer) caller.connection->reserve_send_buffer(answer->size());
        caller.connection->send(answer);
    });
    finish(key);
}

/// Notes a call of the address, or that it has more callers at once than its share or asks for more lists than its
/// budget: an address that has called more than its budget has its callers wait apart from now on, until it has not
/// called for a while. Each call keeps it apart for longer, so that a burst comes and goes while it waits apart.
void Server::crowd(const std::string& address, bool over_budget) {
    crowds_.admit(address, address, now_, net::Standing::stranger, CallBudget{bounds::calls_at_once, now_});
    crowds_.update(address, [&](CallBudget& budget) {
        const double earned = std::chrono::duration<double>(now_ - budget.counted).count() * bounds::calls_a_second;
        budget.calls = std::min(bounds::calls_at_once, budget.calls + earned) - (over_budget ? 0 : 1);
        budget.counted = now_;
        if ((over_budget || budget.calls < 0) && !budget.apart) budget.apart = crowds_changed_ = true;
    });
}

void Server::keep_crowds_apart() {
    if (!std::exchange(crowds_changed_, false)) return;
    std::vector<std::string> addresses;
    crowds_.for_each([&](const auto& crowd) {
        if (crowd.value.apart && addresses.size() < bounds::kept_apart) addresses.push_back(crowd.key);
    });
    listener_->keep_apart(addresses);
}

bool Server::may_list(const std::string& address) {
    list_budgets_.admit(address, address, now_, net::Standing::stranger, ListBudget{lists_at_once, now_});
    bool may = false;
    list_budgets_.update(address, [&](ListBudget& budget) {
        const double earned = std::chrono::duration<double>(now_ - budget.counted).count() * lists_a_second;
        budget.lists = std::min(lists_at_once, budget.lists + earned);
        budget.counted = now_;
        may = budget.lists >= 1;
        if (may) budget.lists -= 1;
    });
    if (!may) crowd(address);
    return may;
}

const std::shared_ptr<const std::string>& Server::list_for(const online::ListQuery& query) {
    auto text = text_of(query);
    if (!cached_list_ || cached_list_->games_version != games_version_ || cached_list_->query != text) {
        std::vector<Listed> games;
        peers_.for_each([&](const auto& peer) {
            if (const auto* host = std::get_if<Host>(&peer.value.state))
                games.push_back({peer.key.address, &host->game});
        });
        auto answer = std::make_shared<const std::string>(
            online::message(Code::MASTER_LOBBYDATA, game_list(std::move(games), query)));
        cached_list_ = CachedList{games_version_, std::move(text), std::move(answer)};
    }
    return cached_list_->answer;
}

void Server::wish_to_join(const CallerKey& key, const ConnectRequest& wish) {
    peers_.update(key, [&](Peer& peer) {
        auto& caller = std::get<Caller>(peer.state);
        caller.unanswered = wish;
        claim_joiner_lines(key.address, caller.ports);
    });
    waiting_.insert({now_ + wait_for_joiner_line, key});
    settle(key, false);
}

/// Where lines came from one port alone, that is the joiner's. Where several sent, the joiner's sends again on its
/// timetable, and so do those of other joiners at the address; the host is told of those that did, a few of the last
/// to come first, once they have had time to. When the wait is over and none has, the last to come is the best guess.
void Server::settle(const CallerKey& key, bool waited) {
    const auto& caller = std::get<Caller>(peers_.find(key)->value.state);
    const auto* host = newest_host_at(caller.unanswered->server_address);
    if (!host || !std::get<Host>(host->value.state).game.endpoint(host->key.address)) return introduce(key, {});
    const JoinerPorts& ports = caller.ports;
    if (ports.empty() && !waited) return;
    if (!ports.several() || waited || (caller.decide_at && *caller.decide_at <= now_)) {
        auto told = ports.repeaters(ports_told);
        if (told.empty() && ports.newest()) told.push_back(*ports.newest());
        return introduce(key, told);
    }
    if (caller.decide_at || !ports.any_repeated()) return;
    const Time decide_at = now_ + wait_for_other_repeaters;
    peers_.update(key, [&](Peer& peer) { std::get<Caller>(peer.state).decide_at = decide_at; });
    waiting_.insert({decide_at, key});
}

void Server::introduce(const CallerKey& key, const std::vector<std::uint16_t>& joiner_ports) {
    const auto& caller = std::get<Caller>(peers_.find(key)->value.state);
    const auto* host = newest_host_at(caller.unanswered->server_address);
    const auto host_endpoint = host ? std::get<Host>(host->value.state).game.endpoint(host->key.address) : std::nullopt;
    if (!host_endpoint) {
        peers_.update(key,
                      [](Peer& joiner) { joiner.connection->send(online::message(Code::MASTER_SERVERNOTCONNECTED)); });
        return finish(key);
    }
    if (!joiner_ports.empty() && may_announce(host->key, key.address)) {
        peers_.update(host->key, [&](Peer& told) {
            for (const auto port : joiner_ports) told.connection->send(online::connect_info({key.address, port}));
        });
    }
    // Without a line the host can't be told where to punch, but its port may be open anyway.
    peers_.update(key, [&](Peer& joiner) { joiner.connection->send(online::connect_info(*host_endpoint)); });
    finish(key);
}

/// Whether the host may be told of a joiner at that address now, which is then noted. An honest joiner asks once in
/// each attempt; anyone else could have the host punch the endpoints of their choice as often as they liked.
bool Server::may_announce(const CallerKey& host, const std::string& joiner_address) {
    Announcement announcement{host, joiner_address};
    if (announcements_.contains(announcement)) return false;
    return announcements_.admit(std::move(announcement), address_of(host), now_).placed;
}

const Server::Peers::Entry* Server::newest_host_at(const std::string& address) const {
    const Peers::Entry* newest = nullptr;
    std::uint64_t newest_date = 0;
    const auto [first, last] = callers_at(address);
    peers_.for_each_between(first, last, [&](const auto& peer) {
        const auto* host = std::get_if<Host>(&peer.value.state);
        if (host && (!newest || host->game.date > newest_date)) newest = &peer, newest_date = host->game.date;
    });
    return newest;
}

/// The lines of the address that came before the request are the request's from now on.
void Server::claim_joiner_lines(const std::string& address, JoinerPorts& ports) {
    const auto [first, last] = lines_from(address);
    std::vector<std::tuple<Time, Endpoint, int>> lines;
    joiner_lines_.for_each_between(first, last,
                                   [&](const auto& line) { lines.emplace_back(line.active, line.key, line.value); });
    // In the order in which they came, so that the last to come is the newest.
    std::ranges::sort(lines);
    for (const auto& [active, line, count] : lines) {
        for (int i = 0; i < count; ++i) ports.add(line.port, false);
        joiner_lines_.erase(line);
    }
}

/// The peer closes the connection once it has the answer, which thereby leaves before the close.
void Server::finish(const CallerKey& key) {
    move(key, answered, Answered{});
}

/// A peer that is pushed out of its new section, or finds no room there, is hung up on as its connection goes.
bool Server::move(const CallerKey& key, Section section, Peer::State state) {
    const auto outcome = peers_.move_to(section, key, now_, net::Standing::stranger);
    if (outcome.displaced && std::holds_alternative<Host>(outcome.displaced->value.state)) games_changed();
    if (!outcome.placed) {
        peers_.erase(key);
        return false;
    }
    peers_.update(key, [&](Peer& peer) { peer.state = std::move(state); });
    return true;
}

}  // namespace kestrelan::master
