#include "online/punch/server.hpp"

#include <algorithm>
#include <utility>

#include "net/identifiers.hpp"
#include "net/tables.hpp"
#include "net/wire/message_id.hpp"

namespace kestrelan::online {
namespace {

namespace bounds = net::tables::host;
using net::Standing;

constexpr int notice_steps = 3 * steps_per_second;

bool is_greeting(std::string_view datagram) {
    return !datagram.empty() && datagram.front() == char(net::MessageId::CLIENT_GREETINGS);
}

}  // namespace

PunchServer::PunchServer(const Context& context, platform::UdpSocket& socket, std::vector<Endpoint>& playerlist,
                         IsAdmitted is_admitted)
    : context_(context),
      socket_(socket),
      playerlist_(playerlist),
      is_admitted_(std::move(is_admitted)),
      registration_(context, socket),
      peers_(bounds::peers),
      arrivals_(bounds::arrivals),
      data_answers_(bounds::data_answers) {}

void PunchServer::set_data(int n, std::string_view text) {
    if (net::ServerInfo::has(n)) info_.data(n) = text;
}

void PunchServer::commit_data() {
    registration_.renew();
    log_.detail("Updated data string for master server");
}

void PunchServer::step() {
    context_.step_log();
    settle_greeting();
    registration_.step(info_.texts);
    settle_listed();
    punch_announced();
    notify_newcomers();
    forget(peers_.expire(now()));
    arrivals_.expire(now());
    data_answers_.expire(now());
    ++steps_;
}

/// Whom the master announced has asked it over TCP from its address, which no port of that address that came later
/// has; one that has then punched on its own timetable, from the port announced, is worth more than a flood of
/// announced fresh ports that punch once each.
net::Standing PunchServer::standing_of(const Peering& peering) {
    if (peering.seated) return Standing::kept;
    if (!peering.announced) return Standing::stranger;
    return peering.repeated ? Standing::steady : Standing::answered;
}

void PunchServer::restand(const Peer& peer) {
    if (const auto* known = peers_.find(peer); known && known->standing != standing_of(known->value)) {
        peers_.set_standing(peer, standing_of(known->value));
    }
}

/// The master's notice begins a new attempt for an endpoint that some port of its address may have used long before.
void PunchServer::announce(Peering& peering) const {
    const bool again = std::exchange(peering.announced, true);
    if (peering.seated || peering.stage == Stage::announced) return;
    if (!again) peering.repeated = false;  // What it sent before counts for nothing: from now on it keeps time.
    peering.came = steps_;
    if (peering.stage != Stage::listed) peering.served = -1;
}

void PunchServer::forget(const std::vector<net::Admission<Peer, Peering>::Removed>& gone) {
    for (const auto& peer : gone) {
        if (peer.value.stage == Stage::listed) unlist(peer.key.endpoint);
    }
}

/// The sync layer seats a player as it reads the greeting, after this layer has seen it: until the next event the
/// place is kept as a player's, so that no port of its address takes it meanwhile.
void PunchServer::settle_greeting() {
    if (!greeted_) return;
    const Peer greeted = *std::exchange(greeted_, std::nullopt);
    const bool player = is_admitted_(greeted.endpoint);
    peers_.update(greeted, [&](Peering& peering) { peering.seated = peering.seated || player; });
    restand(greeted);
}

/// A seated player's place is kept; whoever has left the player list, or has not become a player within the timeout
/// of the last notice that it was sent, goes.
void PunchServer::settle_listed() {
    std::vector<std::uint64_t> on_list;
    on_list.reserve(playerlist_.size());
    for (const Endpoint& endpoint : playerlist_) {
        if (const auto number = endpoint_number(endpoint)) on_list.push_back(*number);
    }
    std::ranges::sort(on_list);
    std::vector<Peer> changed;
    std::vector<Peer> gone;
    peers_.for_each([&](const auto& peer) {
        if (peer.value.stage != Stage::listed) return;
        const bool listed = std::ranges::binary_search(on_list, peer.key.number);
        const bool player = listed && is_admitted_(peer.key.endpoint);
        if (!listed) {
            gone.push_back(peer.key);
        } else if (player != peer.value.seated) {
            changed.push_back(peer.key);
        } else if (!player && steps_ - peer.value.served > context_.config.timeout) {
            gone.push_back(peer.key);
        }
    });
    for (const Peer& peer : changed) {
        peers_.update(peer, [this](Peering& peering) {
            peering.seated = !peering.seated;
            if (!peering.seated)
                peering.came = peering.served = steps_;  // It has left the game: its time starts again.
        });
        restand(peer);
    }
    for (const Peer& peer : gone) {
        peers_.erase(peer);
        unlist(peer.endpoint);
    }
}

void PunchServer::punch_announced() {
    std::vector<Waiting> waiting;
    std::vector<Peer> timed_out;
    peers_.for_each([&](const auto& joiner) {
        if (joiner.value.stage != Stage::announced) return;
        if (steps_ - joiner.value.came > context_.config.timeout) return timed_out.push_back(joiner.key);
        waiting.push_back({&joiner.key.endpoint, 0, joiner.value.served, joiner.value.came, joiner.value.came});
    });
    for (const Peer& joiner : timed_out) {
        log_.detail({joiner.endpoint, "timed out"}, "Connection timed out.");
        peers_.erase(joiner);
    }
    const auto punched = serve_in_turn(waiting, bounds::replies_per_step, [this](const Endpoint& joiner) {
        log_.detail({joiner, "punch"}, "Conencting with client " + net::peer_key(joiner));
        socket_.send(joiner, message(Code::PUNCH_REQUEST));
    });
    for (const Endpoint& joiner : punched) {
        peers_.update(*peer_of(joiner), [this](Peering& peering) { peering.served = steps_; });
    }
}

/// Whoever has not been told yet comes first. Of the rest, those that punch again and again as a joiner does come
/// first, as do those that have answered; then whom the master announced, then those of an announced address, then the
/// others. Anybody can have the master announce it, but a flood of ports that each punch once never punches again.
void PunchServer::notify_newcomers() {
    std::vector<std::uint64_t> announced_addresses;
    peers_.for_each([&](const auto& peer) {
        if (peer.value.announced) announced_addresses.push_back(peer.key.number >> 16);
    });
    // The table holds the endpoints of an address one after the other, and only the first of an address in the order
    // of serving can be served: a flood keeps thousands waiting from a few addresses.
    std::vector<Waiting> waiting;
    std::optional<Waiting> first;
    std::uint64_t address = 0;
    peers_.for_each([&](const auto& peer) {
        const Peering& peering = peer.value;
        if (peering.stage == Stage::announced || steps_ - peering.came > notice_steps) return;
        const std::uint64_t its_address = peer.key.number >> 16;
        const int tier = peering.stage == Stage::listed || peering.repeated             ? 0
                         : peering.announced                                            ? 1
                         : std::ranges::binary_search(announced_addresses, its_address) ? 2
                                                                                        : 3;
        const Waiting each{&peer.key.endpoint, tier, peering.served, peering.heard, peering.came};
        if (first && its_address != address) waiting.push_back(*first);
        if (!first || its_address != address || comes_before(each, *first)) first = each;
        address = its_address;
    });
    if (first) waiting.push_back(*first);
    const auto notified = serve_in_turn(waiting, bounds::replies_per_step, [this](const Endpoint& newcomer) {
        log_.detail({newcomer, "notice"}, "Making " + newcomer.address + " aware we are connected.");
        socket_.send(newcomer, message(Code::PUNCH_CONNECTED));
    });
    for (const Endpoint& endpoint : notified) {
        peers_.update(*peer_of(endpoint), [this](Peering& peering) {
            peering.served = steps_;
            if (peering.stage == Stage::heard) peering.stage = Stage::told;
        });
    }
}

void PunchServer::receive(const platform::NetworkEvent& event) {
    settle_greeting();
    if (registration_.concerns(event)) {
        for (const auto& joiner : registration_.receive(event)) expect(joiner);
    }
    if (event.socket != socket_.id() || event.type != platform::NetworkEvent::Type::datagram) return;

    const Code code = code_of(event.data);
    const bool concerns_us = code == Code::PUNCH_REQUEST || code == Code::CLIENT_DATAREQUEST || is_greeting(event.data);
    const auto sender = concerns_us ? peer_of(event.from) : std::nullopt;
    if (!sender) return;
    if (code == Code::PUNCH_REQUEST) {
        hear_punch(*sender);
    } else if (code == Code::CLIENT_DATAREQUEST) {
        if (answered(*sender)) answer_data_request(event.from);
    } else if (answered(*sender)) {
        // The sync layer reads the greeting next, which it does only from a listed endpoint, and seats the player at
        // once: until its verdict the place is kept, so that no port of its own address can take it meanwhile.
        peers_.set_standing(*sender, Standing::kept);
        greeted_ = *sender;
    }
}

void PunchServer::expect(const Endpoint& joiner) {
    const auto peer = peer_of(joiner);
    if (!peer) return;
    // A router that takes a new port for every destination punches at the host from one a little above.
    const auto remember_port = [&](Arrivals& arrivals) { arrivals.announced = joiner.port; };
    if (!arrivals_.update(peer->number >> 16, remember_port)) {
        arrivals_.admit(peer->number >> 16, joiner.address, now(), Standing::stranger,
                        Arrivals{.step = steps_ - 1, .announced = joiner.port});
    }
    // One that has punched already keeps its stage, and so do the ports a little above, which begin anew.
    const Peer last{std::min(peer->number + bounds::ports_after_announced, peer->number | 0xFFFF), {}};
    std::vector<Peer> known;
    peers_.for_each_between(*peer, last, [&](const auto& each) { known.push_back(each.key); });
    for (const Peer& each : known) {
        peers_.update(each, [this](Peering& peering) { announce(peering); });
        restand(each);
    }
    if (!known.empty() && known.front().number == peer->number) return;
    const auto taken = peers_.admit(*peer, joiner.address, now(), Standing::answered,
                                    Peering{.stage = Stage::announced, .announced = true, .came = steps_});
    if (taken.displaced) forget({*taken.displaced});
}

/// Most of a flood is ports that their address has not punched from lately, past its budget for newcomers: one look-up
/// of the address tells so, and the endpoint's own look-ups are spared. An endpoint that has punched before finds its
/// port in its slot, unless another port of its address has taken the slot since, and then its next punch does.
void PunchServer::hear_punch(const Peer& sender) {
    const Arrival arrival = arrive(sender);
    const auto* known = peers_.find(sender);
    // Whom the master announced, or a port a little above, gets in however many others its address sends.
    const bool announced = (known && known->value.announced) || arrival.near_announced;
    if (!arrival.again && !arrival.may && !announced) return;
    if (!known) {
        if (!(announced || (arrival.again ? take_repeater(sender) : arrival.may))) return;
        const Peering peering{.announced = announced, .repeated = arrival.again, .came = steps_, .heard = steps_};
        const auto taken = peers_.admit(sender, sender.endpoint.address, now(), standing_of(peering), peering);
        if (taken.displaced) forget({*taken.displaced});
        return;
    }
    if (announced && !known->value.announced) peers_.update(sender, [this](Peering& peering) { announce(peering); });
    if (known->value.stage == Stage::told) {
        answered(sender);
        return;
    }
    peers_.touch(sender, now());
    peers_.update(sender, [&](Peering& peering) {
        if (peering.stage == Stage::announced) {
            log_.detail({sender.endpoint, "established"}, "Connection established.");
            peering.stage = Stage::heard;
            peering.came = steps_;
            peering.served = -1;  // Punched at, but never told.
        } else {
            peering.repeated = true;
        }
        peering.heard = steps_;
    });
    restand(sender);
}

PunchServer::Arrival PunchServer::arrive(const Peer& sender) {
    const std::uint64_t address = sender.number >> 16;
    const std::uint16_t port = sender.endpoint.port;
    Arrival arrival;
    bool fresh_step = false;
    const auto arrive = [&](Arrivals& arrivals) {
        fresh_step = arrivals.step != steps_;
        if (fresh_step) arrivals = {.step = steps_, .announced = arrivals.announced, .ports = arrivals.ports};
        arrival.near_announced = arrivals.announced != 0 && port > arrivals.announced &&
                                 port - arrivals.announced <= bounds::ports_after_announced;
        std::uint16_t& seen = arrivals.ports[std::size_t(port * 40503U) % arrivals.ports.size()];
        arrival.again = seen == port;
        seen = port;
        if (!arrival.again) arrival.may = arrivals.newcomers++ < bounds::strangers_per_step;
    };
    if (!arrivals_.update(address, arrive)) {
        Arrivals first{.step = steps_};
        arrive(first);
        if (!arrivals_.admit(address, sender.endpoint.address, now(), Standing::stranger, first).placed) return {};
    } else if (fresh_step) {
        arrivals_.touch(address, now());  // Once a step is enough to tell who is active.
    }
    return arrival;
}

bool PunchServer::take_repeater(const Peer& sender) {
    bool may = false;
    arrivals_.update(sender.number >> 16,
                     [&](Arrivals& arrivals) { may = arrivals.repeaters++ < bounds::repeaters_per_step; });
    return may;
}

bool PunchServer::answered(const Peer& sender) {
    const auto* peer = peers_.find(sender);
    if (!peer || (peer->value.stage != Stage::told && peer->value.stage != Stage::listed)) return false;
    peers_.touch(sender, now());
    if (peer->value.stage == Stage::listed) return true;
    peers_.update(sender, [this](Peering& peering) {
        peering.stage = Stage::listed;
        peering.repeated = true;
        peering.heard = steps_;
    });
    restand(sender);
    playerlist_.push_back(sender.endpoint);
    log_.detail({sender.endpoint, "listed"}, "CONNECTED TO CLIENT " + net::peer_key(sender.endpoint));
    return true;
}

void PunchServer::unlist(const Endpoint& endpoint) {
    std::erase(playerlist_, endpoint);
}

/// At most so many answers in any second, however the requests fall.
void PunchServer::answer_data_request(const Endpoint& sender) {
    const Time at = now();
    if (!data_answers_.contains(sender.address)) data_answers_.admit(sender.address, sender.address, at);
    bool may = false;
    data_answers_.update(sender.address, [&](Answers& answers) {
        std::erase_if(answers, [&](Time sent) { return at - sent >= std::chrono::seconds(1); });
        may = answers.size() < bounds::data_answers_per_second;
        if (may) answers.push_back(at);
    });
    data_answers_.touch(sender.address, at);
    if (!may) return;
    log_.detail({sender, "data"}, "Client " + net::peer_key(sender) + " asked for data");
    socket_.send(sender, server_data(info_.texts));
}

std::optional<PunchServer::Peer> PunchServer::peer_of(const Endpoint& endpoint) {
    const auto number = endpoint_number(endpoint);
    if (!number) return std::nullopt;
    return Peer{*number, endpoint};
}

PunchServer::Time PunchServer::now() const {
    return context_.world.system().uptime();
}

}  // namespace kestrelan::online
