#include "online/punch/server.hpp"

#include <algorithm>
#include <utility>

#include "net/identifiers.hpp"

namespace kestrelan::online {
namespace {

constexpr int notice_steps = 3 * steps_per_second;

// Places, and the share of one address. A joiner needs one; its router may show the host a second.
constexpr std::size_t places = 32;
constexpr std::size_t places_per_address = 8;

// Datagrams of each kind in one step, to as many addresses: what a flood can draw in all, while each address that is
// served gets one a step as long as there are no more of them.
constexpr std::size_t replies_per_step = 8;
constexpr int data_answers_per_second = 4;

std::vector<Places::Place*> pointers(Places& places) {
    std::vector<Places::Place*> all;
    for (Places::Place& place : places.all()) all.push_back(&place);
    return all;
}

void age(Places& places, const auto& keep) {
    std::erase_if(places.all(), [&](Places::Place& place) { return !keep(place); });
}

}  // namespace

PunchServer::PunchServer(const Context& context, platform::UdpSocket& socket, std::vector<Endpoint>& playerlist,
                         IsAdmitted is_admitted)
    : context_(context),
      socket_(socket),
      playerlist_(playerlist),
      is_admitted_(std::move(is_admitted)),
      registration_(context, socket),
      pending_clients_(places, places_per_address),
      announced_(places, places_per_address),
      punched_(places, places_per_address) {}

void PunchServer::set_data(int n, std::string_view text) {
    if (net::ServerInfo::has(n)) info_.data(n) = text;
}

void PunchServer::commit_data() {
    registration_.renew();
    log_.detail("Updated data string for master server");
}

void PunchServer::step() {
    context_.step_log();
    registration_.step(info_.texts);
    punch_announced();
    notify_newcomers();
    if (++steps_ % steps_per_second == 0) data_answers_.clear();
}

void PunchServer::punch_announced() {
    age(pending_clients_, [this](const Places::Place& joiner) { return keep_announced(joiner); });
    serve_in_turn(pointers(pending_clients_), {}, steps_, replies_per_step, [this](const Endpoint& joiner) {
        log_.detail({joiner, "punch"}, "Conencting with client " + net::peer_key(joiner));
        socket_.send(joiner, message(Code::PUNCH_REQUEST));
    });
    for (Places::Place& joiner : pending_clients_.all()) ++joiner.age;
}

bool PunchServer::keep_announced(const Places::Place& joiner) {
    const bool timed_out = joiner.age > context_.config.timeout;
    if (!timed_out && !listed(joiner.endpoint)) return true;
    log_.detail({joiner.endpoint, "punched"}, timed_out ? "Connection timed out." : "Connection established.");
    return false;
}

void PunchServer::notify_newcomers() {
    const auto keep = [this](const Places::Place& newcomer) { return keep_newcomer(newcomer); };
    age(announced_, keep);
    age(punched_, keep);

    const auto unnotified = [](Places& places) {
        auto all = pointers(places);
        std::erase_if(all, [](const Places::Place* newcomer) { return newcomer->age > notice_steps; });
        return all;
    };
    serve_in_turn(unnotified(announced_), unnotified(punched_), steps_, replies_per_step,
                  [this](const Endpoint& newcomer) {
                      log_.detail({newcomer, "notice"}, "Making " + newcomer.address + " aware we are connected.");
                      socket_.send(newcomer, message(Code::PUNCH_CONNECTED));
                  });
    for (Places* places : {&announced_, &punched_}) {
        for (Places::Place& newcomer : places->all()) ++newcomer.age;
    }
}

bool PunchServer::keep_newcomer(const Places::Place& newcomer) {
    if (newcomer.age <= notice_steps) return true;
    if (is_admitted_(newcomer.endpoint)) return false;

    // One who caught only the last notice still has the whole timeout in which to greet.
    if (newcomer.age <= notice_steps + context_.config.timeout) return true;
    std::erase(playerlist_, newcomer.endpoint);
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
        answer_data_request(event.from);
    }
}

void PunchServer::expect(const Endpoint& joiner) {
    pending_clients_.take(joiner);
}

void PunchServer::let_through(const Endpoint& sender) {
    // The joiner's router may show the host another port than it showed the master, but not another address.
    Places& places = pending_clients_.holds_address(sender.address) ? announced_ : punched_;
    const auto taken = places.take(sender, [this](const Endpoint& newcomer) { return !is_admitted_(newcomer); });
    if (!taken.placed) return;
    if (taken.displaced) std::erase(playerlist_, *taken.displaced);
    playerlist_.push_back(sender);
    log_.detail({sender, "listed"}, "CONNECTED TO CLIENT " + net::peer_key(sender));
}

void PunchServer::answer_data_request(const Endpoint& sender) {
    if (data_answers_[sender.address]++ >= data_answers_per_second) return;
    log_.detail({sender, "data"}, "Client " + net::peer_key(sender) + " asked for data");
    socket_.send(sender, server_data(info_.texts));
}

bool PunchServer::listed(const Endpoint& endpoint) const {
    return std::ranges::find(playerlist_, endpoint) != playerlist_.end();
}

}  // namespace kestrelan::online
