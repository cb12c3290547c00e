// The sync layer as the game sees it: hosting and joining, players, the shared pool, chat and LAN discovery.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/config.hpp"
#include "net/identifiers.hpp"
#include "net/punch_layer.hpp"
#include "net/server_entry.hpp"
#include "net/value.hpp"
#include "runtime/world.hpp"

namespace kestrelan::net {

struct Core;

/// Who may own the objects of a synchronised kind.
enum class Owners {
    any_player,
    one_each,  // Any player, but no more than one object.
    host_only,
};

/// Answers whether the peer may join.
using ConnectHandler = std::function<bool(const Endpoint& peer)>;
using DisconnectHandler = std::function<void(const Endpoint& peer, const std::string& hash)>;

/// One for each game. It does its work in the handlers of a `zelt` object, and nothing without one.
class Engine {
public:
    explicit Engine(runtime::World& world, Config config = {});
    ~Engine();

    // Setting up, before the `zelt` object is created.
    Config& config();
    void attach(PunchLayer& punch_layer);
    void attach(PortMapping& port_mapping);
    /// Lets a peer's packets create copies of this kind, as `T(world, arguments...)`; no other kind is ever created.
    template <class T, class... Arguments>
    void define(Kind kind, Owners owners, Arguments... arguments) {
        world_.define<T>(kind, arguments...);
        allow_copies(kind, owners);
    }

    // The session.
    bool zelt_isStarted() const;
    /// Also true on a client while a network copy is being created, which is what lets copies of host-only kinds live.
    bool zelt_isServer() const;
    /// Connected and greeted, or hosting.
    bool zelt_clientIsConnected() const;
    /// From the end of a session until the next one is started.
    bool zelt_clientConnectionFailed() const;
    /// This device's; "" until a client is greeted.
    const std::string& playerhash() const;
    const std::vector<std::string>& zelt_getPlayers() const;
    /// Null outside a session.
    platform::UdpSocket* socketOrServer() const;
    /// The port that a server was last started on.
    std::optional<std::uint16_t> port() const;

    // Hosting.
    /// Fails for a number that is no port. A UDP socket counts no clients, so `maxclients` limits nothing.
    bool zelt_serverStart(int port, int maxclients);
    void zelt_serverStop();
    /// Asks every client to leave first.
    void zelt_serverShutdown();
    void zelt_serverDisconnect(std::string_view player_hash);
    /// Whether the peer has been admitted, and has not left since.
    bool has_player_at(const Endpoint& peer) const;
    void zelt_serverEventHandlerConnecting(ConnectHandler handler);
    void zelt_serverEventHandlerDisconnecting(DisconnectHandler handler);
    void zelt_setData(int n, std::string_view text);
    std::optional<std::string> zelt_getDataServer(int n) const;
    void zelt_commitData();
    void zelt_setGamename(std::string_view name);
    const std::string& zelt_getGamename() const;

    // Joining.
    /// Port 0 is looked up in the master's list.
    bool zelt_clientStart(const std::string& address, std::uint16_t port);
    /// Says goodbye first.
    void zelt_clientDisconnect();
    void zelt_clientStop();

    // Synchronised objects; see `Synced` for their own side.
    runtime::Object* zelt_findPlayerInstance(Kind kind, std::string_view player_hash) const;
    /// Makes the groups of these names due in every object of this device.
    void zelt_syncGroupNow(std::string_view group, std::string_view other_group);

    // The pool of values that all devices share.
    /// Null when there is none of that name.
    const Value* zelt_globalGet(std::string_view name) const;
    void zelt_globalSet(const std::string& name, const Value& value, Datatype datatype);
    /// Sent in a plain datagram, which may be lost.
    void zelt_globalSetFast(const std::string& name, const Value& value, Datatype datatype);

    /// To every player, this one included, unless an addressee is given. A `ChatHandler` reads what arrives.
    void zelt_chatSend(const std::string& channel, std::string_view text, const std::string& addressee = "");

    // Looking for games on the LAN.
    void zelt_startLANsearch(int port, std::string_view game_filter = "");
    void zelt_stopLANsearch();
    void zelt_networking_searchForBroadcasts(const platform::NetworkEvent& event);
    const std::vector<ServerEntry>& zelt_getLANServers() const;

    bool zelt_debugOverlayEnabled() const;

    /// For the layer's own objects.
    Core& core() const { return *core_; }

private:
    void allow_copies(Kind kind, Owners owners);

    runtime::World& world_;
    std::unique_ptr<Core> core_;
};

}  // namespace kestrelan::net
