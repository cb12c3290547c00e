// The master server: it lists the hosted games and tells a host and a joiner where to punch.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "master/callers.hpp"
#include "master/crowd.hpp"
#include "master/game_list.hpp"
#include "master/requests.hpp"
#include "master/sightings.hpp"
#include "platform/network.hpp"

namespace kestrelan::master {

inline constexpr std::uint16_t default_port = 6510;

class Server {
public:
    /// Takes the port for both UDP and TCP.
    Server(platform::Network& network, const Endpoint& local);

    /// False when the port could not be had.
    bool listening() const { return udp_ && listener_; }
    /// Deals with all that has arrived, and never waits.
    void serve(Time now);

private:
    /// A connection that has had its answer, kept only until the answer has left.
    struct Finished {
        std::unique_ptr<platform::TcpConnection> connection;
        Time hang_up_at;
    };

    void hang_up_on_the_late();
    void accept_callers();
    void receive(const platform::NetworkEvent& event);
    void note_udp_line(const platform::NetworkEvent& event);
    void read_request(CallerTable::Callers::iterator caller, std::string_view piece);
    void read_keepalives(CallerTable::Callers::iterator host, std::string_view piece);
    /// False when the caller has sent something that it should not have.
    bool read_requests(Caller& caller, std::string_view piece);
    bool take(Caller& caller, const Request& request);
    void list_games(Caller& caller, const online::ListQuery& query) const;
    void register_game(CallerTable::Callers::iterator host);
    void finish(CallerTable::Callers::iterator caller);
    void locate_game(Caller& host);
    void introduce(Caller& joiner);
    bool may_announce(Caller& host, const std::string& joiner_address) const;
    Caller* newest_host_at(const std::string& address);

    platform::Network& network_;
    std::unique_ptr<platform::UdpSocket> udp_;
    std::unique_ptr<platform::TcpListener> listener_;
    // Registered games do not take the places of those who only ask.
    CallerTable requests_;
    CallerTable games_;
    std::map<platform::SocketId, Finished> finished_;  // By age, as the ids count up.
    Crowd crowd_;
    Sightings hosts_seen_;
    Sightings joiners_seen_;
    std::uint64_t registrations_ = 0;
    Time now_{};
};

}  // namespace kestrelan::master
