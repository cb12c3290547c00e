/*
 * Writes and reads the bytes exchanged with the master and between two games. Requests to the
 * master consist of lines that end in a line feed and a zero byte, while the other messages start
 * with a code byte that zero-terminated texts may follow. The decoders answer with an empty
 * optional when the input doesn't fit.
 */
#include "online/protocol.hpp"

#include <algorithm>

#include "runtime/bytes.hpp"
#include "runtime/text.hpp"

namespace kestrelan::online {
namespace {

std::string text(std::string_view value) {
    return runtime::ByteWriter().text(value).take();
}

std::string lines(const ServerData& data) {
    std::string bytes;
    for (const auto& value : data) bytes += line(value);
    return bytes;
}

bool is_number_within(std::string_view digits, int low, int high) {
    const auto number = runtime::parse_whole(digits, low, high);
    // Writing the number out again refuses other spellings: "007" would come back as "7".
    // Addresses can thus be compared as plain text.
    return number && std::to_string(*number) == digits;
}

}  // namespace

std::string data_key(std::size_t index) {
    return "data" + std::to_string(index + 1);
}

std::string line(std::string_view value) {
    // A zero byte within the value would end the text early and shift the fields behind it, so the
    // value is cut there.
    return text(std::string(value.substr(0, value.find('\0'))) + '\n');
}

std::string registration_block(const ServerData& data) {
    return line(word::reg2) + line(nubra_version) + lines(data);
}

std::string connect_request_block(std::string_view server_address) {
    // Word and address share one text with a single zero byte at its end, unlike the registration,
    // where each value has its own.
    return line(std::string(word::connect) + '\n' + std::string(server_address));
}

std::string list_request(const ListQuery& query) {
    // The fields are told apart by position alone, so an empty filter still sends its line.
    return line(word::lobby2) + lines(query.filters) + line(query.sort_key) + line(query.direction) + line(query.limit);
}

std::string message(Code code) {
    return {char(code)};
}

std::string message(Code code, std::string_view value) {
    return message(code) + text(value);
}

std::string connect_info(const Endpoint& endpoint) {
    return message(Code::MASTER_CONNECTINFO, endpoint.address) + text(std::to_string(endpoint.port));
}

std::string server_data(const ServerData& data) {
    auto bytes = message(Code::SERVER_DATA);
    for (const auto& value : data) bytes += text(value);
    return bytes;
}

std::optional<ServerData> decode_server_data(std::string_view datagram) {
    runtime::ByteReader reader(datagram);
    if (Code(reader.s8()) != Code::SERVER_DATA) return std::nullopt;
    ServerData data;
    for (auto& value : data) value = reader.text();
    // Asked once after the last text, so the caller gets either all texts or none.
    return reader.ok() ? std::optional(data) : std::nullopt;
}

bool valid_address(std::string_view address) {
    constexpr int last_unicast_network = 223;
    const auto numbers = runtime::split(address, '.');
    return numbers.size() == 4 && is_number_within(numbers.front(), 1, last_unicast_network) &&
           std::ranges::all_of(numbers, [](std::string_view number) { return is_number_within(number, 0, 255); });
}

std::optional<std::uint16_t> parse_port(std::string_view digits) {
    // Port 0 is refused, which leaves 0 free to mean "unknown" in the port prediction.
    const auto port = runtime::parse_whole(digits, 1, 65535);
    return port ? std::optional(std::uint16_t(*port)) : std::nullopt;
}

}  // namespace kestrelan::online
