// The joining device's side of a session: getting through, being greeted, staying alive and leaving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "net/session/session.hpp"

namespace kestrelan::net {

struct Core;

class Client {
public:
    explicit Client(Core& core);

    bool zelt_clientStart(const std::string& address, std::uint16_t port);
    void zelt_clientDisconnect();
    void zelt_clientStop();

    void step();
    void punch_networking(const platform::NetworkEvent& event);
    void receive(const Arrival& datagram, const Message& message);
    /// A plain message, or the inner one of a signed packet.
    void zelt_clientNetworking(const Arrival& arrival, const Message& message);

private:
    std::uint16_t listed_port(const std::string& address) const;
    void punch();
    void zelt_clientConnect();
    void zelt_clientConnectNetworking(const Endpoint& from, const Message& message);
    void zelt_clientCheckConnection();
    void take_greetings(const std::string& hash);

    Core& core_;
    Session& session_;
    const Log& log_;
    std::optional<int> nubra_client_id_;  // Set while a punch client runs.
    int client_timeout_ = 0;              // Connect requests sent so far.
    Keepalive keepalive_;
};

}  // namespace kestrelan::net
