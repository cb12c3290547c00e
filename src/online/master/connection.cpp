#include "online/master/connection.hpp"

#include <utility>

namespace kestrelan::online {
namespace {

/// Empty for a code that the master does not send.
std::optional<std::size_t> texts_after(Code code) {
    switch (code) {
        case Code::MASTER_CONNECTINFO: return 2;
        case Code::MASTER_SERVERNOTCONNECTED: return 0;
        case Code::MASTER_LOBBYDATA: return 1;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<Endpoint> MasterMessage::endpoint() const {
    if (code != Code::MASTER_CONNECTINFO || !valid_address(texts[0])) return std::nullopt;
    const auto port = parse_port(texts[1]);
    return port ? std::optional(Endpoint{texts[0], *port}) : std::nullopt;
}

std::string MasterMessage::as_unknown() const {
    return "Unknown message from master server. (" + std::to_string(int(code)) + ")";
}

std::vector<MasterMessage> MasterStream::read(std::string_view piece) {
    std::vector<MasterMessage> messages;
    while (!piece.empty()) {
        if (!unfinished_) {
            unfinished_ = MasterMessage{code_of(piece)};
            piece.remove_prefix(texts_after(unfinished_->code) ? 1 : piece.size());
        } else if (auto text = collector_.take_from(piece)) {
            unfinished_->texts.push_back(std::move(*text));
        }
        if (unfinished_->texts.size() == texts_after(unfinished_->code).value_or(0)) {
            messages.push_back(*std::exchange(unfinished_, std::nullopt));
        }
    }
    return messages;
}

bool MasterConnection::open(platform::Network& network, const Endpoint& master, std::string_view request) {
    close();
    stream_ = {};
    socket_ = network.connect(master);
    return send(request);
}

std::vector<MasterMessage> MasterConnection::receive(std::string_view piece) {
    auto messages = stream_.read(piece);
    if (stream_.overflowed()) close();
    return messages;
}

}  // namespace kestrelan::online
