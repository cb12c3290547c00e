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
      announced_(bounds::announced),
      heard_(bounds::heard),
      notified_(bounds::notified),
      arrivals_(bounds::arrivals),
      listed_(bounds::listed),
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
    registration_.step(info_.texts);
    settle_listed();
    punch_announced();
    notify_newcomers();
    heard_.expire(now());
    notified_.expire(now());
    arrivals_.expire(now());
    data_answers_.expire(now());
    ++steps_;
}

/// A seated player's place is kept; whoever has left the player list, or has not become a player in time, goes.
void PunchServer::settle_listed() {
    std::vector<std::pair<Peer, bool>> changes;  // Seated, or not.
    std::vector<Peer> gone;
    listed_.for_each([&](const auto& entry) {
        const bool on_list = std::ranges::find(playerlist_, entry.key.endpoint) != playerlist_.end();
        const bool player = on_list && is_admitted_(entry.key.endpoint);
        if (!on_list) {
            gone.push_back(entry.key);
        } else if (player != entry.value.seated || (!player && entry.standing == Standing::kept)) {
            changes.emplace_back(entry.key, player);
        } else if (!player && steps_ - entry.value.came > notice_steps + context_.config.timeout) {
            // One who caught only the last notice still has the whole timeout in which to greet.
            gone.push_back(entry.key);
        }
    });
    for (const auto& [peer, player] : changes) {
        listed_.set_standing(peer, player ? Standing::kept : Standing::stranger);
        listed_.update(peer, [&](Listed& listed) {
            if (listed.seated && !player) listed.came = steps_;  // It has left the game: its time starts again.
            listed.seated = player;
        });
    }
    for (const Peer& peer : gone) {
        listed_.erase(peer);
        unlist(peer.endpoint);
    }
}

void PunchServer::punch_announced() {
    std::vector<Waiting> waiting;
    std::vector<Peer> done;
    announced_.for_each([&](const auto& joiner) {
        const bool timed_out = steps_ - joiner.value.came > context_.config.timeout;
        // Once it has punched, the notices take over.
        const bool punched =
            listed_.contains(joiner.key) || heard_.contains(joiner.key) || notified_.contains(joiner.key);
        if (!timed_out && !punched) {
            waiting.push_back({&joiner.key.endpoint, 0, joiner.value.served, joiner.value.came, joiner.value.came});
            return;
        }
        log_.detail({joiner.key.endpoint, timed_out ? "timed out" : "established"},
                    timed_out ? "Connection timed out." : "Connection established.");
        done.push_back(joiner.key);
    });
    for (const Peer& joiner : done) announced_.erase(joiner);

    const auto punched = serve_in_turn(waiting, bounds::replies_per_step, [this](const Endpoint& joiner) {
        log_.detail({joiner, "punch"}, "Conencting with client " + net::peer_key(joiner));
        socket_.send(joiner, message(Code::PUNCH_REQUEST));
    });
    for (const Endpoint& joiner : punched) {
        announced_.update(*peer_of(joiner), [this](Announced& announced) { announced.served = steps_; });
    }
}

/// Whoever has not been told yet comes first. Of the rest, those that punch again and again as a joiner does come
/// first, as do those that have answered; then whom the master announced, then those of an announced address, then the
/// others. Anybody can have the master announce it, but a flood of ports that each punch once never punches again.
void PunchServer::notify_newcomers() {
    std::vector<Waiting> waiting;
    listed_.for_each([&](const auto& listed) {
        if (steps_ - listed.value.came <= notice_steps) {
            waiting.push_back({&listed.key.endpoint, 0, listed.value.served, listed.value.heard, listed.value.came});
        }
    });
    std::vector<std::uint64_t> announced_addresses;
    announced_.for_each([&](const auto& joiner) { announced_addresses.push_back(joiner.key.number >> 16); });
    std::ranges::sort(announced_addresses);
    // A table holds the endpoints of an address one after the other, and only the first of an address in the order of
    // serving can be served: a flood keeps thousands waiting from a few addresses.
    const auto first_of_each_address = [&](const auto& table) {
        std::optional<Waiting> first;
        std::uint64_t address = 0;
        table.for_each([&](const auto& heard) {
            if (steps_ - heard.value.came > notice_steps) return;
            const std::uint64_t its_address = heard.key.number >> 16;
            const int tier = heard.value.repeated                                           ? 0
                             : heard.value.announced                                        ? 1
                             : std::ranges::binary_search(announced_addresses, its_address) ? 2
                                                                                            : 3;
            const Waiting each{&heard.key.endpoint, tier, heard.value.served, heard.value.heard, heard.value.came};
            if (first && its_address != address) waiting.push_back(*first);
            if (!first || its_address != address || comes_before(each, *first)) first = each;
            address = its_address;
        });
        if (first) waiting.push_back(*first);
    };
    first_of_each_address(heard_);
    first_of_each_address(notified_);
    const auto notified = serve_in_turn(waiting, bounds::replies_per_step, [this](const Endpoint& newcomer) {
        log_.detail({newcomer, "notice"}, "Making " + newcomer.address + " aware we are connected.");
        socket_.send(newcomer, message(Code::PUNCH_CONNECTED));
    });
    for (const Endpoint& endpoint : notified) {
        const Peer newcomer = *peer_of(endpoint);
        if (listed_.update(newcomer, [this](Listed& listed) { listed.served = steps_; })) continue;
        if (notified_.update(newcomer, [this](Heard& heard) { heard.served = steps_; })) continue;
        auto heard = heard_.erase(newcomer);
        if (!heard) continue;
        heard->value.served = steps_;
        notified_.admit(newcomer, endpoint.address, heard->active, Standing::stranger, heard->value);
    }
}

void PunchServer::receive(const platform::NetworkEvent& event) {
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
        if (listed_.contains(*sender) || answered(*sender)) answer_data_request(event.from);
    } else if (listed_.contains(*sender) || answered(*sender)) {
        // The sync layer reads the greeting, which it does only from a listed endpoint, and seats the player at once:
        // its place is kept from now, not from the next step, or a port of its own address could take it meanwhile.
        listed_.set_standing(*sender, Standing::kept);
    }
}

void PunchServer::expect(const Endpoint& joiner) {
    if (const auto peer = peer_of(joiner)) {
        announced_.admit(*peer, joiner.address, now(), Standing::stranger, Announced{.came = steps_});
    }
}

/// Most of a flood is ports that their address has not punched from lately, past its budget for newcomers: one look-up
/// of the address tells so, and the endpoint's own look-ups are spared. An endpoint that has punched before finds its
/// port in its slot, unless another port of its address has taken the slot since, and then its next punch does.
void PunchServer::hear_punch(const Peer& sender) {
    const Arrival arrival = arrive(sender);
    const bool announced = !announced_.empty() && announced_.contains(sender);
    if (!arrival.again && !arrival.may && !announced) return;

    if (listed_.update(sender, [this](Listed& listed) { listed.heard = steps_; })) {
        listed_.touch(sender, now());
        return;
    }
    if (notified_.contains(sender)) {
        answered(sender);
        return;
    }
    const bool again = heard_.update(sender, [this](Heard& heard) {
        heard.repeated = true;
        heard.heard = steps_;
    });
    if (again) {
        heard_.touch(sender, now());
        return;
    }
    // Whom the master announced gets in however many others its address sends.
    if (!(announced || (arrival.again ? take_repeater(sender) : arrival.may))) return;
    heard_.admit(sender, sender.endpoint.address, now(), Standing::stranger,
                 Heard{.came = steps_, .heard = steps_, .announced = announced, .repeated = arrival.again});
}

PunchServer::Arrival PunchServer::arrive(const Peer& sender) {
    const std::uint64_t address = sender.number >> 16;
    const std::uint16_t port = sender.endpoint.port;
    Arrival arrival;
    bool fresh_step = false;
    const auto arrive = [&](Arrivals& arrivals) {
        fresh_step = arrivals.step != steps_;
        if (fresh_step) arrivals = {.step = steps_, .ports = arrivals.ports};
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
    const auto* notified = notified_.find(sender);
    if (!notified) return false;
    list(sender, {.came = notified->value.came, .served = notified->value.served, .heard = steps_});
    return listed_.contains(sender);
}

void PunchServer::list(const Peer& sender, const Listed& listed) {
    // Any port of the address could have answered as well: that earns no standing over the address's other ports.
    const auto taken = listed_.admit(sender, sender.endpoint.address, now(), Standing::stranger, listed);
    if (!taken.placed) return;
    notified_.erase(sender);
    if (taken.displaced) unlist(taken.displaced->key.endpoint);
    playerlist_.push_back(sender.endpoint);
    log_.detail({sender.endpoint, "listed"}, "CONNECTED TO CLIENT " + net::peer_key(sender.endpoint));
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
