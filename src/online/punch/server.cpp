#include "online/punch/server.hpp"

#include <algorithm>
#include <utility>

#include "net/identifiers.hpp"

namespace kestrelan::online {
namespace {

constexpr int notice_steps = 3 * steps_per_second;

// One byte from anybody draws seconds of replies, so only a few are served at a time, and no one address takes all
// the places.
constexpr std::size_t max_endpoints = 32;
constexpr std::ptrdiff_t max_endpoints_per_address = 8;

bool has_room_for(const std::map<Endpoint, int>& ages, const Endpoint& endpoint) {
    const auto same_address = [&](const auto& entry) { return entry.first.address == endpoint.address; };
    return ages.contains(endpoint) ||
           (ages.size() < max_endpoints && std::ranges::count_if(ages, same_address) < max_endpoints_per_address);
}

void serve_and_age(std::map<Endpoint, int>& ages, const auto& serve) {
    for (auto entry = ages.begin(); entry != ages.end();) {
        entry = serve(entry->first, entry->second++) ? std::next(entry) : ages.erase(entry);
    }
}

}  // namespace

PunchServer::PunchServer(const Context& context, platform::UdpSocket& socket, std::vector<Endpoint>& playerlist,
                         IsAdmitted is_admitted)
    : context_(context),
      socket_(socket),
      playerlist_(playerlist),
      is_admitted_(std::move(is_admitted)),
      registration_(context, socket) {}

void PunchServer::set_data(int n, std::string_view text) {
    if (net::ServerInfo::has(n)) info_.data(n) = text;
}

void PunchServer::commit_data() {
    registration_.renew();
    log_.detail("Updated data string for master server");
}

void PunchServer::step() {
    registration_.step(info_.texts);
    serve_and_age(pending_clients_, [this](const Endpoint& joiner, int age) { return punch(joiner, age); });
    serve_and_age(newcomers_, [this](const Endpoint& newcomer, int age) { return welcome(newcomer, age); });
}

bool PunchServer::punch(const Endpoint& joiner, int age) {
    log_.detail("Conencting with client " + net::peer_key(joiner));
    const bool timed_out = age > context_.config.timeout;
    if (timed_out || listed(joiner)) {
        log_.detail(timed_out ? "Connection timed out." : "Connection established.");
        return false;
    }
    socket_.send(joiner, message(Code::PUNCH_REQUEST));
    return true;
}

bool PunchServer::welcome(const Endpoint& newcomer, int age) {
    if (age <= notice_steps) {
        log_.detail("Making " + newcomer.address + " aware we are connected.");
        socket_.send(newcomer, message(Code::PUNCH_CONNECTED));
        return true;
    }
    if (is_admitted_(newcomer)) return false;

    // One who caught only the last notice still has the whole timeout in which to greet.
    if (age <= notice_steps + context_.config.timeout) return true;
    std::erase(playerlist_, newcomer);
    return false;
}

void PunchServer::receive(const platform::NetworkEvent& event) {
    if (registration_.concerns(event)) {
        for (const auto& joiner : registration_.receive(event)) expect(joiner);
    }
    if (event.socket != socket_.id()) return;

    const Code code = code_of(event.data);
    if (code == Code::PUNCH_REQUEST && !listed(event.from)) {
        let_through(event.from);
    } else if (code == Code::CLIENT_DATAREQUEST && listed(event.from)) {
        log_.detail("Client " + net::peer_key(event.from) + " asked for data");
        socket_.send(event.from, server_data(info_.texts));
    }
}

void PunchServer::expect(const Endpoint& joiner) {
    if (has_room_for(pending_clients_, joiner)) pending_clients_.emplace(joiner, 0);
}

void PunchServer::let_through(const Endpoint& sender) {
    if (!has_room_for(newcomers_, sender)) return;
    playerlist_.push_back(sender);
    newcomers_[sender] = 0;
    log_.detail("CONNECTED TO CLIENT " + net::peer_key(sender));
}

bool PunchServer::listed(const Endpoint& endpoint) const {
    return std::ranges::find(playerlist_, endpoint) != playerlist_.end();
}

}  // namespace kestrelan::online
