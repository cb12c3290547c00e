// Every message between host and clients, as a struct and as bytes; docs/protocol.md describes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/server_entry.hpp"
#include "net/value.hpp"
#include "net/wire/message_id.hpp"

namespace kestrelan::net {

/// A message that is its id alone.
template <MessageId Id>
struct Signal {
    static constexpr MessageId id = Id;
};

using Ping = Signal<MessageId::PING>;
using ConnectRequest = Signal<MessageId::CLIENT_REQUESTCONNECT>;
using ConnectAccept = Signal<MessageId::SERVER_CONREQACCEPT>;
using KickRequest = Signal<MessageId::SERVER_KICKREQ>;
using Bye = Signal<MessageId::CLIENT_BYE>;
using PleaseResync = Signal<MessageId::SERVER_PLEASE_RESYNC>;

/// A message that names one player or one object.
template <MessageId Id>
struct Naming {
    static constexpr MessageId id = Id;
    std::string hash{};
};

using ServerGreetings = Naming<MessageId::SERVER_GREETINGS>;
using PlayerConnected = Naming<MessageId::SERVER_PLAYERCONNECTED>;
using PlayerDisconnected = Naming<MessageId::SERVER_PLAYERDISCONNECTED>;
using ClientInstanceRemoved = Naming<MessageId::CLIENT_INSTANCEREMOVED>;
using ServerInstanceRemoved = Naming<MessageId::SERVER_INSTANCEREMOVED>;

struct ClientGreetings {
    static constexpr MessageId id = MessageId::CLIENT_GREETINGS;
    std::uint16_t version = 0;
    std::string gamename{};
};

/// A room as a peer names it, which need not be one of ours.
using RoomNumber = std::uint16_t;
inline constexpr RoomNumber no_room = 65535;

struct RoomChange {
    static constexpr MessageId id = MessageId::CLIENT_ROOMCHANGE;
    RoomNumber room = 0;
};

struct NamedValue {
    std::string name{};
    Value value{};
};

struct VarGroupPacket {
    static constexpr MessageId id = MessageId::INSTANCE_VARGROUP;
    std::string instancehash{};
    std::string owner{};
    RoomNumber room = 0;
    std::string group{};
    std::uint16_t kind = 0;
    bool stayAlive = false;
    double tolerance = 0;
    Datatype datatype = Datatype::u8;
    std::vector<NamedValue> values{};  // In the group's order; those of a built-in group under its properties' names.
};

struct PoolEntry {
    std::string name{};
    Datatype datatype = Datatype::u8;
    Value value{};
};

struct GlobalSync {
    static constexpr MessageId id = MessageId::GLOBALSYNC;
    std::vector<PoolEntry> entries{};
};

struct ChatPacket {
    static constexpr MessageId id = MessageId::CHAT_API;
    std::string channel{};
    std::string addressee{};  // "" for all.
    std::string message{};
};

struct Beacon {
    static constexpr MessageId id = MessageId::SERVER_BROADCAST;
    ServerInfo info{};
};

struct Envelope {
    static constexpr MessageId id = MessageId::SIGNEDPACKET_NEW;
    static constexpr std::size_t header_size = 5;
    std::uint32_t number = 0;
    std::string_view inner{};  // Of a decoded envelope, it points into the datagram.
};

struct SignedCommand {
    enum class Command : std::int8_t { request = 1, miss = 2 };

    static constexpr MessageId id = MessageId::SIGNEDPACKET_NEW_CMD;
    Command command = Command::request;
    std::uint32_t number = 0;
};

/// Any other id, such as those of the layers that share the socket.
struct Foreign {
    static constexpr MessageId id{};
};

using Message =
    std::variant<Foreign, Ping, ConnectRequest, ConnectAccept, KickRequest, Bye, PleaseResync, ServerGreetings,
                 PlayerConnected, PlayerDisconnected, ClientInstanceRemoved, ServerInstanceRemoved, ClientGreetings,
                 RoomChange, VarGroupPacket, GlobalSync, ChatPacket, Beacon, Envelope, SignedCommand>;

std::string encode(const Message& message);
/// Empty for a message that is short or malformed. Bytes after its end are ignored.
std::optional<Message> decode(std::string_view bytes);

}  // namespace kestrelan::net
