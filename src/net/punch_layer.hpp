// What the sync layer asks of the layers that get it through routers. It runs without either.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/server_entry.hpp"
#include "platform/network.hpp"

namespace kestrelan::net {

/// Durations are in steps.
struct PunchConfig {
    std::string master_ip{};
    std::uint16_t master_port = 0;
    int reconnect_interval = 0;
    int timeout = 0;
    int stage_timeout = 0;
    bool debug = false;
    bool silent = false;
};

/// The socket and the player list that it is lent stay valid until the server or the client is stopped; then the sync
/// layer closes the socket. The two networking operations see every network event, those of TCP included.
class PunchLayer {
public:
    virtual ~PunchLayer() = default;

    virtual void nubra_config(const PunchConfig& config) = 0;

    /// The punch layer adds the endpoints that it lets through to `playerlist`; the sync layer removes those that
    /// leave.
    virtual bool nubra_createServer(platform::UdpSocket& socket, std::vector<Endpoint>& playerlist) = 0;
    virtual void nubra_serverSetData(int n, std::string_view text) = 0;
    virtual void nubra_serverPunch() = 0;
    virtual void nubra_serverNetworking(const platform::NetworkEvent& event) = 0;
    virtual void nubra_serverCommitData() = 0;
    virtual void nubra_stopServer() = 0;

    /// The new client's id. `server.port` is the sync layer's own idea of the port, 0 when it has none.
    virtual std::optional<int> nubra_createClient(platform::UdpSocket& socket, const Endpoint& server,
                                                  bool direct_connect) = 0;
    /// False once the attempt has failed.
    virtual bool nubra_clientPunch(int id) = 0;
    virtual bool nubra_clientIsConnected(int id) const = 0;
    virtual std::uint16_t nubra_clientGetServerPort(int id) const = 0;
    virtual void nubra_clientNetworking(int id, const platform::NetworkEvent& event) = 0;
    virtual void nubra_stopClient(int id) = 0;

    /// The master's list of games; null while none has arrived.
    virtual const std::vector<ServerEntry>* nubra_downloadlist() const = 0;
};

class PortMapping {
public:
    virtual ~PortMapping() = default;

    /// Asks the router to forward the port. Called at every start of a server, before its socket is opened.
    virtual void forward(std::uint16_t port) = 0;
};

}  // namespace kestrelan::net
