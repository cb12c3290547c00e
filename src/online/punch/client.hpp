// The joiner's side of hole punching: it asks the master where the host is, and punches until the host confirms.
#pragma once

#include <optional>
#include <string_view>

#include "online/context.hpp"
#include "online/master/connection.hpp"
#include "online/punch/stages.hpp"

namespace kestrelan::online {

class PunchClient {
public:
    PunchClient(const Context& context, int id, platform::UdpSocket& socket, const Endpoint& server);

    /// False when there is no socket with which to ask the master.
    bool start(bool direct_connect);
    /// False once the time is up.
    bool step();
    void receive(const platform::NetworkEvent& event);
    void ask_for_data();

    bool connected() const { return confirmed_by_.has_value(); }
    /// Once connected, the endpoint that answered; until then the current guess.
    const Endpoint& server() const { return confirmed_by_ ? *confirmed_by_ : stages_.server(); }
    /// Empty texts until the server has answered `ask_for_data`.
    const ServerData& server_data() const { return server_data_; }

private:
    void wait_for_master();
    void do_without_master();
    void receive_stream(const platform::NetworkEvent& event);
    bool is_from_master(const platform::NetworkEvent& datagram) const;
    void follow_master(const MasterMessage& message);
    void await_confirmation(const platform::NetworkEvent& datagram);
    void take_server_data(const platform::NetworkEvent& datagram);

    const Context& context_;
    Log log_;
    platform::UdpSocket& socket_;
    MasterConnection master_;
    PunchStages stages_;

    bool direct_connect_ = false;  // Whether punching has begun.
    int answers_ = 0;              // In which the master named the server.
    int steps_waited_ = 0;
    int steps_punched_ = 0;
    std::optional<Endpoint> confirmed_by_;
    ServerData server_data_;
};

}  // namespace kestrelan::online
