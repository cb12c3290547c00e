/*
 * Moves datagrams between machines, frame by frame. `send` counts each one and shows it to
 * `intercept`, delivers at once what stays on the machine, and lets a router rewrite the sender of
 * what leaves its network. `travel` then decides on loss and duplication, `dispatch` on the delay,
 * and `arrive` finds the receiver, through its router if need be. `advance` releases what has come
 * due. The random choices share one generator, so the order of calls decides what a seed yields.
 */
#include "sim/network/fabric.hpp"

#include <algorithm>

#include "platform/device.hpp"

namespace kestrelan::sim {
namespace {

constexpr const char* loopback_address = "127.0.0.1";

bool is_loopback(const std::string& address) {
    return address.starts_with("127.");
}

std::string_view local_network(std::string_view address) {
    return address.substr(0, address.rfind('.'));
}

void deliver(Machine& machine, Datagram datagram) {
    const auto bound = machine.udp_ports.find(datagram.to.port);
    if (bound == machine.udp_ports.end()) return;
    bound->second.events->push_back({platform::NetworkEvent::Type::datagram, bound->second.socket,
                                     std::move(datagram.from), std::move(datagram.data)});
}

}  // namespace

Machine& Fabric::machine(const std::string& address) {
    auto* known = find_machine(address);
    if (known) return *known;
    // A deque does not move its elements when it grows at the end, so pointers to machines stay
    // valid.
    auto& made = machines_.emplace_back(Machine{address});
    by_address_.emplace(address, &made);
    return made;
}

int Fabric::accepts_per_frame() const {
    // Rounds up, so that a small bound still lets one caller in per frame: at 60 steps a second,
    // say, 100 callers a second give 2. Zero stays zero.
    return (settings_.accepts_a_second + steps_per_second - 1) / steps_per_second;
}

long Fabric::frame_after(std::chrono::milliseconds duration) const {
    // Rounds to the nearest frame: at 60 steps a second, say, 25 ms are 2 frames and 8 ms none.
    return now_ + (duration.count() * steps_per_second + 500) / 1000;
}

void Fabric::advance() {
    ++now_;
    while (!on_the_way_.empty() && on_the_way_.begin()->first <= now_) {
        arrive(std::move(on_the_way_.extract(on_the_way_.begin()).mapped()));
    }
}

bool Fabric::cut_off(const Machine& one, const Machine& other) const {
    return &one != &other && now_ < std::max({dark_until_, one.dark_until, other.dark_until});
}

void Fabric::send(Machine& sender, Datagram datagram) {
    if (datagram.data.size() > platform::max_datagram_size) return;
    ++sender.sent.datagrams;
    sender.sent.bytes += long(datagram.data.size());
    if (settings_.intercept && settings_.intercept(datagram)) return;

    if (datagram.to.address == broadcast_address) {
        broadcast(sender, std::move(datagram));
    } else if (datagram.to.address == sender.address || is_loopback(datagram.to.address)) {
        if (is_loopback(datagram.to.address)) datagram.from.address = loopback_address;
        deliver(sender, std::move(datagram));
    } else if (now_ >= sender.dark_until) {
        if (auto* router = router_between(sender.address, datagram.to.address)) {
            datagram.from = router->let_out(datagram.from, datagram.to, random_);
        }
        travel(std::move(datagram));
    }
}

void Fabric::broadcast(Machine& sender, Datagram datagram) {
    for (auto& neighbour : machines_) {
        // Each neighbour gets a copy under its own address, with its own chance of loss; the
        // sender hears itself even in a blackout.
        datagram.to.address = neighbour.address;
        if (&neighbour == &sender) {
            deliver(sender, datagram);
        } else if (local_network(neighbour.address) == local_network(sender.address) && now_ >= sender.dark_until) {
            travel(datagram);
        }
    }
}

void Fabric::travel(Datagram datagram) {
    if (now_ < dark_until_ || random_.chance(settings_.link.loss)) return;
    // Loss has been decided for both copies together, but each gets its own jitter, so the second
    // may overtake the first.
    if (random_.chance(settings_.link.duplication)) dispatch(datagram);
    dispatch(std::move(datagram));
}

void Fabric::dispatch(Datagram datagram) {
    const auto jitter = int(settings_.link.jitter.count());
    const long due = frame_after(settings_.link.delay + std::chrono::milliseconds(random_.whole(-jitter, jitter)));
    // Jitter greater than the delay can give a frame before this one, hence arrival at once.
    if (due <= now_) {
        arrive(std::move(datagram));
    } else {
        on_the_way_.emplace(due, std::move(datagram));
    }
}

void Fabric::arrive(Datagram datagram) {
    if (router_between(datagram.to.address, datagram.from.address)) return;  // A private address, from outside.

    const auto router = std::ranges::find(routers_, datagram.to.address, &Router::address);
    if (router != routers_.end()) {
        const auto inner = router->let_in(datagram.from, datagram.to.port);
        if (!inner) return;
        datagram.to = *inner;
    }
    auto* receiver = find_machine(datagram.to.address);
    // Darkness is checked again here, as it may have begun while the datagram was under way.
    if (receiver && now_ >= std::max(dark_until_, receiver->dark_until)) deliver(*receiver, std::move(datagram));
}

Fabric::Route Fabric::route(Machine& from, const std::string& to) {
    if (is_loopback(to)) return {&from, loopback_address};
    const auto* router = router_between(from.address, to);
    // A machine behind a router cannot be called from outside it, even by its address; from behind
    // the same router it can.
    return {router_between(to, from.address) ? nullptr : find_machine(to), router ? router->address() : from.address};
}

long Fabric::stream_arrival(const Machine& from, const Machine& to) const {
    return &from == &to ? now_ : frame_after(settings_.link.delay);
}

Machine* Fabric::find_machine(const std::string& address) {
    const auto found = by_address_.find(address);
    return found == by_address_.end() ? nullptr : found->second;
}

Router* Fabric::router_between(const std::string& inner, const std::string& outer) {
    const auto found = std::ranges::find_if(
        routers_, [&](const Router& router) { return router.shields(inner) && !router.shields(outer); });
    return found == routers_.end() ? nullptr : &*found;
}

}  // namespace kestrelan::sim
