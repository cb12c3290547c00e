#include "online/master/registration.hpp"

#include <algorithm>
#include <string>

namespace kestrelan::online {
namespace {

// Waits before registering again after the master closed the registration: none, then doubling up to a bound that
// brings a game back within seconds once a flood that took its place has ended.
constexpr int first_pause = steps_per_second;
constexpr int longest_pause = 5 * steps_per_second;
// A registration that lasted so long was not pushed out by a flood, or the flood has ended.
constexpr long lasted_long = 30 * steps_per_second;

}  // namespace

void Registration::step(const ServerData& data) {
    ++steps_;
    if (counter_ > 0) {
        --counter_;
        return;
    }
    if (!connection_.send(line(word::ping))) register_game(data);
    counter_ = context_.config.reconnect_interval;
}

void Registration::renew() {
    connection_.close();
    counter_ = 0;
}

std::vector<Endpoint> Registration::receive(const platform::NetworkEvent& event) {
    using enum platform::NetworkEvent::Type;
    if (event.type == connected || event.type == connect_failed) log_outcome(event.type == connected);
    if (event.type == closed) register_again_soon();

    // Whoever asks the master can make it send a notice, so their lines are summarised as a peer's would be.
    const Endpoint master = context_.master();
    std::vector<Endpoint> joiners;
    for (const auto& message : connection_.receive(event.data)) {
        log_.detail({master, "message"}, "Got message from master server");
        if (message.code != Code::MASTER_CONNECTINFO) {
            log_.detail({master, "unknown"}, message.as_unknown());
        } else if (const auto joiner = message.endpoint()) {
            log_.detail({*joiner, "announced"},
                        "Client " + joiner->address + std::to_string(joiner->port) + "wants to connect.");
            joiners.push_back(*joiner);
        }
    }
    return joiners;
}

void Registration::register_again_soon() {
    if (steps_ - registered_at_ >= lasted_long) closed_in_a_row_ = 0;
    const int pause =
        closed_in_a_row_ == 0 ? 0 : std::min(longest_pause, first_pause << std::min(closed_in_a_row_ - 1, 8));
    ++closed_in_a_row_;
    counter_ = std::min(counter_, pause);
}

void Registration::register_game(const ServerData& data) {
    registered_at_ = steps_;
    hosted_.send(context_.master(), line(word::reg));
    log_.detail("Reconnecting to master Server - Sent UDP Packet");
    if (!connection_.open(context_.network(), context_.master(), registration_block(data))) log_outcome(false);
}

void Registration::log_outcome(bool connected) const {
    if (!connected) return log_.notice("Reconnecting to master Server - TCP Connection failed.");
    log_.detail("Reconnecting to master Server - Reconnected via TCP");
    log_.detail("Reconnecting to master Server - Sent TCP Packet");
    log_.detail("Reconnected to master Server.");
}

}  // namespace kestrelan::online
