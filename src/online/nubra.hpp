// The punch layer as the sync layer and the online lobby see it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/engine.hpp"
#include "online/context.hpp"
#include "online/master/server_list.hpp"
#include "online/punch/client.hpp"
#include "online/punch/server.hpp"

namespace kestrelan::online {

class Nubra final : public net::PunchLayer {
public:
    /// The engine is only asked who its players are; attaching is up to the caller.
    Nubra(runtime::World& world, const net::Engine& engine) : context_{world}, engine_(engine) {}
    Nubra(const Nubra&) = delete;
    Nubra& operator=(const Nubra&) = delete;

    void nubra_config(const net::PunchConfig& config) override;

    // The list of games.
    void nubra_downloadServerList(const ListQuery& query = {}) { list_.request(query); }
    /// Whoever asked for the list passes every network event on to this.
    void nubra_downloadNetworking(const platform::NetworkEvent& event) { list_.receive(event); }
    const std::vector<net::ServerEntry>* nubra_downloadlist() const override { return list_.entries(); }

    // Hosting.
    bool nubra_createServer(platform::UdpSocket& socket, std::vector<Endpoint>& playerlist) override;
    void nubra_serverSetData(int n, std::string_view text) override;
    void nubra_serverPunch() override;
    void nubra_serverNetworking(const platform::NetworkEvent& event) override;
    void nubra_serverCommitData() override;
    void nubra_stopServer() override;

    // Joining.
    std::optional<int> nubra_createClient(platform::UdpSocket& socket, const Endpoint& server,
                                          bool direct_connect) override;
    bool nubra_clientPunch(int id) override;
    bool nubra_clientIsConnected(int id) const override;
    std::uint16_t nubra_clientGetServerPort(int id) const override;
    std::string nubra_clientGetServerIP(int id) const;
    void nubra_clientNetworking(int id, const platform::NetworkEvent& event) override;
    /// Asks the connected server for its data, which then arrive in `received_data`.
    void nubra_clientReadData(int id);
    ServerData received_data(int id) const;
    void nubra_stopClient(int id) override;

private:
    /// These two log it when there is none.
    PunchServer* started_server();
    PunchClient* find_client(int id);

    Log client_log(int id) const { return {context_, Component::client, id}; }

    Context context_;
    const net::Engine& engine_;
    Log server_log_{context_, Component::server};
    ServerList list_{context_};
    std::optional<PunchServer> server_;
    std::map<int, PunchClient> clients_;
};

}  // namespace kestrelan::online
