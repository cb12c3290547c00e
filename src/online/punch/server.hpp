// The host's side of hole punching: it punches towards announced joiners and lets through whoever punches back.
#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "online/context.hpp"
#include "online/master/registration.hpp"

namespace kestrelan::online {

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
    /// Endpoints, each with the steps that it has been here.
    using Ages = std::map<Endpoint, int>;

    /// These two answer whether there is more to do for the endpoint.
    bool punch(const Endpoint& joiner, int age);
    bool welcome(const Endpoint& newcomer, int age);

    void expect(const Endpoint& joiner);
    void let_through(const Endpoint& sender);
    bool listed(const Endpoint& endpoint) const;

    const Context& context_;
    Log log_{context_, Component::server};
    platform::UdpSocket& socket_;
    std::vector<Endpoint>& playerlist_;
    IsAdmitted is_admitted_;
    Registration registration_;
    net::ServerInfo info_;
    Ages pending_clients_;  // Announced by the master.
    Ages newcomers_;        // Listed a moment ago.
};

}  // namespace kestrelan::online
