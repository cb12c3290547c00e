// What games ask of the master over TCP, read from the stream.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "net/tables.hpp"
#include "online/master/text_collector.hpp"
#include "online/protocol.hpp"

namespace kestrelan::master {

struct Registration {
    online::ServerData data;
};

struct Keepalive {};

struct ConnectRequest {
    std::string server_address;
};

using Request = std::variant<Registration, Keepalive, ConnectRequest, online::ListQuery>;

class RequestReader {
public:
    RequestReader() = default;
    /// Of a stream on which only lines of so many bytes, and requests of so many, may come.
    RequestReader(std::size_t max_line_length, std::size_t max_request_bytes)
        : collector_(max_line_length), max_request_bytes_(max_request_bytes) {}

    /// The requests that this piece completes.
    std::vector<Request> read(std::string_view piece);
    /// Whether the stream has held something that is no request; nothing after that is read.
    bool broken() const { return broken_ || collector_.overflowed(); }

private:
    static constexpr std::size_t max_line_length = 4096;

    /// What `lines_` add up to; empty while some are missing.
    std::optional<Request> whole_request();

    online::TextCollector collector_{max_line_length};
    std::size_t max_request_bytes_ = net::tables::master::max_request_bytes;
    std::vector<std::string> lines_;    // Without their line feeds.
    std::size_t unfinished_bytes_ = 0;  // In `lines_`.
    bool broken_ = false;
};

}  // namespace kestrelan::master
