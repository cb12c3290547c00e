// The master server: it lists the hosted games and tells a host and a joiner where to punch.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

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
    /// A connection serves one request; only a host's stays, for its keepalives.
    struct Caller {
        std::unique_ptr<platform::TcpConnection> connection;
        Time hang_up_at;
        RequestReader reader{};
        std::optional<Time> asked_at{};
        std::optional<Game> game{};
        std::optional<ConnectRequest> unanswered{};

        const std::string& address() const { return connection->peer().address; }
    };

    void accept_callers();
    bool has_room_for(const std::string& address) const;
    void receive(const platform::NetworkEvent& event);
    void note_udp_line(const platform::NetworkEvent& event);
    /// False when the caller has sent something that it should not have.
    bool read_requests(Caller& caller, std::string_view piece);
    bool take(Caller& caller, const Request& request);
    void send_list(Caller& caller, const online::ListQuery& query) const;
    void locate_game(Caller& host);
    void introduce(Caller& joiner);
    Caller* newest_host_at(const std::string& address);

    platform::Network& network_;
    std::unique_ptr<platform::UdpSocket> udp_;
    std::unique_ptr<platform::TcpListener> listener_;
    std::map<platform::SocketId, Caller> callers_;
    Sightings hosts_seen_;
    Sightings joiners_seen_;
    std::uint64_t registrations_ = 0;
    Time now_{};
};

}  // namespace kestrelan::master
