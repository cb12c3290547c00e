// What every part of the layer knows of the running session: this device's role, the players, and how to reach them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/session/keepalive.hpp"
#include "net/session/signed_packets.hpp"
#include "runtime/world.hpp"

namespace kestrelan::net {

enum class Delivery { plain, signed_packet };

/// A message that has arrived.
struct Arrival {
    const Endpoint& from;
    std::string_view bytes;  // Without the envelope.
    Delivery delivery;
};

/// An admitted client, as the host knows it.
struct Player {
    Endpoint peer{};
    std::string hash{};
    Keepalive keepalive{};
    std::optional<RoomNumber> room{};  // None until it has announced one.
    std::optional<int> kick_in{};      // Steps until a pending kick is forced.
};

/// Which of the host's clients a message goes to.
struct Audience {
    std::string_view except{};  // A player hash.
    std::optional<RoomNumber> room{};
};

class Session {
public:
    /// `hand_on` gets the inner message of each signed packet.
    Session(runtime::World& world, const Log& log, SignedPackets::Transfer hand_on);

    RoomNumber room() const { return RoomNumber(world.room()); }
    Player* player_at(const Endpoint& peer);
    Player* player_of(std::string_view hash);
    const Player* player_of(std::string_view hash) const;
    /// The host's knowledge of where a player is, itself included.
    std::optional<RoomNumber> room_of(std::string_view hash) const;
    bool zelt_serverPlayerIsInRoom(std::string_view hash, RoomNumber room) const { return room_of(hash) == room; }

    /// Adds a hash to `playerlist` unless it is there.
    void note_player(const std::string& hash);

    // Outside a session these send nothing.
    void send(const Endpoint& to, std::string_view bytes, Delivery delivery);
    void send_to_host(std::string_view bytes, Delivery delivery);
    void send_to_clients(std::string_view bytes, Delivery delivery, const Audience& audience = {});
    /// The host to all of its clients, a client to the host.
    void send_to_peers(std::string_view bytes, Delivery delivery);

    /// Closes the socket and forgets the peers; `playerhash` and `playerlist` stay until the next start.
    void close();

    runtime::World& world;
    const Log& log;

    bool started = false;
    bool isServer = false;
    bool isConnected = false;
    bool clientStopped = false;
    std::unique_ptr<platform::UdpSocket> socketOrServer;
    SignedPackets signed_packets;

    std::string playerhash;
    std::vector<std::string> playerlist;
    std::vector<Player> players;  // On the host, in the order in which they joined.
    Endpoint server;              // On a client.
};

}  // namespace kestrelan::net
