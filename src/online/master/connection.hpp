// A game's TCP connection to the master server, and the whole messages that come out of it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/master/text_collector.hpp"
#include "online/protocol.hpp"
#include "platform/network.hpp"

namespace kestrelan::online {

struct MasterMessage {
    Code code = Code::none;
    std::vector<std::string> texts{};  // As many as the code has.

    /// What a MASTER_CONNECTINFO names, when that is valid.
    std::optional<Endpoint> endpoint() const;
    /// For the log of whoever did not expect it.
    std::string as_unknown() const;
};

class MasterStream {
public:
    /// The messages that this piece completes. The length of an unknown one can't be told, so it takes the whole piece.
    std::vector<MasterMessage> read(std::string_view piece);
    bool overflowed() const { return collector_.overflowed(); }

private:
    static constexpr std::size_t max_text_length = 1 << 20;

    std::optional<MasterMessage> unfinished_;
    TextCollector collector_{max_text_length};
};

class MasterConnection {
public:
    /// Replaces the connection, and queues the request on the new one. False when that fails at once; otherwise
    /// `connected` or `connect_failed` follows.
    bool open(platform::Network& network, const Endpoint& master, std::string_view request);
    void close() { socket_.reset(); }

    bool send(std::string_view bytes) { return socket_ && socket_->send(bytes); }
    bool concerns(const platform::NetworkEvent& event) const { return socket_ && socket_->id() == event.socket; }
    /// For the bytes of an event that concerns it. Hangs up on a message that never ends.
    std::vector<MasterMessage> receive(std::string_view piece);

private:
    std::unique_ptr<platform::TcpConnection> socket_;
    MasterStream stream_;
};

}  // namespace kestrelan::online
