// Texts between players, which travel through the host and wait in one queue for each channel.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "net/chat_handler.hpp"
#include "net/session/session.hpp"

namespace kestrelan::net {

class Chat {
public:
    explicit Chat(Session& session) : session_(session) {}

    const std::map<std::string, ChatQueue>& chatQueues() const { return chatQueues_; }
    ChatQueue* queue_of(const std::string& channel);
    ChatQueue& zelt_chatAddChannel(const std::string& channel);
    void close() { chatQueues_.clear(); }

    void zelt_chatSend(const std::string& channel, std::string_view text, const std::string& addressee);
    /// `sender` is the player hash of the peer that the packet came from.
    void receive_at_host(const ChatPacket& packet, std::string_view sender);
    void receive_at_client(const ChatPacket& packet);

private:
    bool for_this_device(const ChatPacket& packet) const;
    void log_arrival(const ChatPacket& packet) const;
    void take_own_share(const ChatPacket& packet);
    void zelt_chatAddToQueue(const ChatPacket& packet);
    void zelt_chatSendServer(const ChatPacket& packet);

    Session& session_;
    std::map<std::string, ChatQueue> chatQueues_;
};

}  // namespace kestrelan::net
