// The messages between a game and the master server, and those with which two devices punch through their routers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/server_entry.hpp"
#include "platform/network.hpp"

namespace kestrelan::online {

inline constexpr std::string_view nubra_version = "1.2.3";

/// The first byte of everything but a request to the master. Negative, so that the sync layer leaves it alone.
enum class Code : std::int8_t {
    none = 0,
    MASTER_CONNECTINFO = -1,
    MASTER_SERVERNOTCONNECTED = -2,
    PUNCH_REQUEST = -3,
    PUNCH_CONNECTED = -4,
    CLIENT_DATAREQUEST = -5,
    SERVER_DATA = -6,
    MASTER_LOBBYDATA = -7,
    UPNP_LOCALIP_PROBE = -128,
};

inline Code code_of(std::string_view message) {
    return message.empty() ? Code::none : Code(message.front());
}

/// The words with which requests to the master begin.
namespace word {
inline constexpr std::string_view reg = "reg";
inline constexpr std::string_view reg2 = "reg2";
inline constexpr std::string_view ping = "ping";
inline constexpr std::string_view connect = "connect";
inline constexpr std::string_view lobby2 = "lobby2";
}  // namespace word

/// Data 1 to 8 of a hosted game.
using ServerData = std::array<std::string, net::ServerInfo::count>;

/// The name of a text in the master's list: "data1" for index 0.
std::string data_key(std::size_t index);

/// An empty filter or limit lets everything through.
struct ListQuery {
    std::string limit{};
    std::string sort_key = "date";
    std::string direction = "DESC";
    ServerData filters{};
};

/// The text, a line feed and a zero byte.
std::string line(std::string_view text);
std::string registration_block(const ServerData& data);
std::string connect_request_block(std::string_view server_address);
std::string list_request(const ListQuery& query);

std::string message(Code code);
std::string message(Code code, std::string_view text);
std::string connect_info(const Endpoint& endpoint);
std::string server_data(const ServerData& data);
std::optional<ServerData> decode_server_data(std::string_view datagram);

/// Whether the text names one machine, written as the platform writes a sender's address.
bool valid_address(std::string_view text);
std::optional<std::uint16_t> parse_port(std::string_view text);

}  // namespace kestrelan::online
