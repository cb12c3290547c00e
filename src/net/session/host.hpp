// The host's side of a session: the server, who may join it, and what becomes of those who leave.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "net/engine.hpp"
#include "net/session/session.hpp"

namespace kestrelan::net {

/// Admits everybody.
inline bool zelt_defaultEventHandler(const Endpoint&) {
    return true;
}

class Host {
public:
    explicit Host(Core& core);

    bool zelt_serverStart(int port);
    void zelt_serverStop();
    void zelt_serverShutdown();
    void zelt_serverDisconnect(std::string_view player_hash);

    void zelt_setData(int n, std::string_view text);
    /// Data 1 is the configured game name.
    ServerInfo server_info() const;

    void step();
    /// Lets the punch layer see an event, and follows what it then says of the players.
    void punch_networking(const platform::NetworkEvent& event);
    void receive(const Arrival& datagram, const Message& message);
    /// A plain message, or the inner one of a signed packet.
    void zelt_serverNetworking(const Arrival& arrival, const Message& message);

    std::optional<std::uint16_t> port;
    ConnectHandler serverEventHandlerConnect = zelt_defaultEventHandler;
    DisconnectHandler serverEventHandlerDisconnect = [](const Endpoint&, const std::string&) {};

private:
    std::unique_ptr<platform::UdpSocket> open_socket();
    bool start_punch_server();

    void zelt_serverConnectNetworking(const Endpoint& peer, const Message& message);
    void zelt_serverEventPlayerConnected(const Endpoint& peer);
    void refuse(const Endpoint& peer);
    int free_player_number() const;

    void zelt_serverCheckConnections();
    void zelt_serverProcessKicks();
    void zelt_serverSyncPlayersNUBRA();
    void zelt_serverKickClient(Endpoint peer);
    void zelt_serverEventPlayerDisconnected(Endpoint peer);

    Core& core_;
    Session& session_;
    const Log& log_;
    ServerInfo server_data_;
    std::vector<Endpoint> nubra_playerlist_;  // Those whom the punch layer has let through.
};

}  // namespace kestrelan::net
