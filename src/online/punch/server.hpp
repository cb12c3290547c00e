// The host's side of hole punching: it punches towards announced joiners and lets through whoever punches back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "online/context.hpp"
#include "online/master/registration.hpp"
#include "online/punch/places.hpp"

namespace kestrelan::online {

/// One punch from anybody draws seconds of replies, so the host serves a few endpoints at a time. Those of an address
/// that the master has announced have places of their own, which no mere punch can take, and are served first.
class PunchServer {
public:
    /// Whether the sync layer has made a player of the endpoint.
    using IsAdmitted = std::function<bool(const Endpoint&)>;

    PunchServer(const Context& context, platform::UdpSocket& socket, std::vector<Endpoint>& playerlist,
                IsAdmitted is_admitted);

    /// `n` counts from 1; any number but 1 to 8 changes nothing.
    void set_data(int n, std::string_view text);
    void commit_data();

    void step();
    void receive(const platform::NetworkEvent& event);

private:
    void punch_announced();
    void notify_newcomers();
    /// Whether the place is to be kept.
    bool keep_announced(const Places::Place& joiner);
    bool keep_newcomer(const Places::Place& newcomer);

    void expect(const Endpoint& joiner);
    void let_through(const Endpoint& sender);
    void answer_data_request(const Endpoint& sender);
    bool listed(const Endpoint& endpoint) const;

    const Context& context_;
    Log log_{context_, Component::server};
    platform::UdpSocket& socket_;
    std::vector<Endpoint>& playerlist_;
    IsAdmitted is_admitted_;
    Registration registration_;
    net::ServerInfo info_;
    long steps_ = 0;
    Places pending_clients_;                   // Announced by the master.
    Places announced_;                         // Listed a moment ago, from the address of a pending client.
    Places punched_;                           // Listed a moment ago, from any other.
    std::map<std::string, int> data_answers_;  // To each address in this second.
};

}  // namespace kestrelan::online
