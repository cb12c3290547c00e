// The parts of the sync layer, and the order in which they work on each step and each packet.
#pragma once

#include "net/replication/receiver.hpp"
#include "net/replication/rooms.hpp"
#include "net/replication/sender.hpp"
#include "net/services/chat.hpp"
#include "net/services/lan.hpp"
#include "net/services/pool.hpp"
#include "net/session/client.hpp"
#include "net/session/host.hpp"

namespace kestrelan::net {

struct Core {
    Core(runtime::World& world, Config config);

    /// The punch layer, while it is in use.
    PunchLayer* nubra() const { return config.use_nubra ? punch_layer : nullptr; }

    /// False when the configuration is one that this layer can't run with.
    bool zelt_init();
    void zelt_step();
    void zelt_networking(const platform::NetworkEvent& event);

    /// What a host's and a client's start have in common, and their stop.
    void begin_session();
    void zelt_shutdown();
    /// Ends any session, and tells the peers.
    void leave();

    Config config;
    Log log;
    PunchLayer* punch_layer = nullptr;
    PortMapping* port_mapping = nullptr;

    Session session;
    Registry registry{session};
    GroupSender sender{session, registry};
    GroupReceiver receiver{session, registry};
    Rooms rooms{session, registry, sender};
    Pool pool{session};
    Chat chat{session};
    Lan lan;
    Host host{*this};
    Client client{*this};

private:
    void configure_punch_layer(PunchLayer& nubra) const;
    std::optional<Message> decode_from(const Endpoint& peer, std::string_view bytes) const;
    void hand_on(const Endpoint& peer, std::string_view inner);
};

}  // namespace kestrelan::net
