#include "online/master/registration.hpp"

#include <string>

namespace kestrelan::online {

void Registration::step(const ServerData& data) {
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

void Registration::register_game(const ServerData& data) {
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
