// Keeps a hosted game registered at the master server, which in return announces who wants to join.
#pragma once

#include <vector>

#include "online/context.hpp"
#include "online/master/connection.hpp"

namespace kestrelan::online {

class Registration {
public:
    /// The master must see the hosted port's public endpoint, so the UDP line goes out from `hosted`.
    Registration(const Context& context, platform::UdpSocket& hosted) : context_(context), hosted_(hosted) {}

    /// Sends the keepalive when it is due, and registers when that can't be sent: so also on the first step.
    void step(const ServerData& data);
    /// Makes the next step register again.
    void renew();

    bool concerns(const platform::NetworkEvent& event) const { return connection_.concerns(event); }
    /// The public endpoints of the joiners that this event announces.
    std::vector<Endpoint> receive(const platform::NetworkEvent& event);

private:
    void register_game(const ServerData& data);
    void log_outcome(bool connected) const;
    /// The master has closed the registration: when it pushed the game out of a full table, the game must come back
    /// soon, but not so often that the master has no rest.
    void register_again_soon();

    const Context& context_;
    Log log_{context_, Component::server};
    platform::UdpSocket& hosted_;
    MasterConnection connection_;
    int counter_ = 0;  // Steps until the next keepalive.
    long steps_ = 0;
    long registered_at_ = 0;   // The step of the last registration.
    int closed_in_a_row_ = 0;  // Registrations that the master closed soon after they were made.
};

}  // namespace kestrelan::online
