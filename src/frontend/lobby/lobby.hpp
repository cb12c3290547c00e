// The two lobbies, which list the games that can be joined: on the LAN, and at the master server.
#pragma once

#include <string>
#include <vector>

#include "frontend/globals.hpp"
#include "net/engine.hpp"
#include "online/nubra.hpp"
#include "runtime/object.hpp"

namespace kestrelan::frontend {

/// R searches anew, the keys 1 to 4 join the first four games of the whole list, and Escape leaves.
class Lobby : public runtime::Object {
public:
    static constexpr int page_size = 4;

    Lobby(runtime::World& world, Kind kind, net::Engine& engine, const Globals& globals);

    /// `failure` is what the player is told when the client can't be started.
    void join(int index, const char* failure);

    void create() override { start_search(); }
    void key_pressed(Key key) override;
    void step() override;

    int ListOffset = 0;  // Of the first entry shown.

protected:
    static constexpr const char* game = "kestrelan_100";

    net::Engine& engine() const { return engine_; }
    const std::string& lobby_port() const { return globals_.OnlinePort; }

private:
    virtual void start_search() = 0;
    /// Null while there is none.
    virtual const std::vector<net::ServerEntry>* list() const = 0;
    virtual std::string address_of(const net::ServerEntry& server) const = 0;

    const net::ServerEntry* entry(int index) const;
    std::string caption_of(int index) const;

    net::Engine& engine_;
    const Globals& globals_;
};

/// Finds nothing when the lobby port is no port.
class lan_lobby final : public Lobby {
public:
    lan_lobby(runtime::World& world, net::Engine& engine, const Globals& globals)
        : Lobby(world, Kind::lan_lobby, engine, globals) {
        hears_network = true;
    }

    void network_event(const platform::NetworkEvent& event) override;
    void room_end() override;

private:
    void start_search() override;
    const std::vector<net::ServerEntry>* list() const override;
    std::string address_of(const net::ServerEntry& server) const override;

    bool searching_ = false;
};

class online_lobby final : public Lobby {
public:
    online_lobby(runtime::World& world, net::Engine& engine, const Globals& globals, online::Nubra& nubra)
        : Lobby(world, Kind::online_lobby, engine, globals), nubra_(nubra) {
        hears_network = true;
    }

    void network_event(const platform::NetworkEvent& event) override;

private:
    void start_search() override;
    const std::vector<net::ServerEntry>* list() const override;
    std::string address_of(const net::ServerEntry& server) const override { return server.ip; }

    online::Nubra& nubra_;
};

}  // namespace kestrelan::frontend
