/*
 * Carries chat texts between players and queues those meant for this device by channel. The
 * sender's player hash is written in front of the text, so it travels inside the message. A client
 * sends to the host, which checks that hash against the peer, queues its own share and passes the
 * packet on to one player or to all but the sender. Sending and receiving share the same queueing
 * step, which limits how many channels arriving messages can open.
 */
#include "net/services/chat.hpp"

#include "net/limits.hpp"

namespace kestrelan::net {

// Null when the channel does not exist. The pointer stays valid while other channels are added,
// since a map does not move its entries, but not after `close`.
ChatQueue* Chat::queue_of(const std::string& channel) {
    const auto found = chatQueues_.find(channel);
    return found == chatQueues_.end() ? nullptr : &found->second;
}

ChatQueue& Chat::zelt_chatAddChannel(const std::string& channel) {
    // An existing channel keeps its queue and the messages in it.
    const auto [place, added] = chatQueues_.try_emplace(channel);
    if (added) session_.log.chat("zelt_chatAddChannel", "CHAT API [{}] - Added channel", channel);
    return place->second;
}

void Chat::zelt_chatSend(const std::string& channel, std::string_view text, const std::string& addressee) {
    constexpr std::string_view tag = "zelt_chatSend";
    if (!session_.started) return;
    const ChatPacket packet{channel, addressee, (session_.playerhash + chat_separator).append(text)};

    // A text to everyone is queued here at once, because the host leaves the sender out when it
    // relays.
    if (for_this_device(packet)) {
        session_.log.chat(tag, "CHAT API [{}] - Sending message {} to myself.", channel, packet.message);
        zelt_chatAddToQueue(packet);
    }
    // A text to oneself is already in the queue and needs no packet.
    if (addressee == session_.playerhash) return;
    if (session_.isServer) return zelt_chatSendServer(packet);

    const std::string_view whom = addressee.empty() ? std::string_view("all") : addressee;
    session_.log.chat(tag, "CHAT API [{}] - Sending message {} to {}.", channel, packet.message, whom);
    session_.send_to_host(encode(packet), Delivery::signed_packet);
}

void Chat::receive_at_host(const ChatPacket& packet, std::string_view sender) {
    log_arrival(packet);
    // The hash in the message is only the sender's claim. It must equal the hash of the peer that
    // sent the packet, or the message is neither queued nor relayed.
    if (const std::string_view claimed = zelt_chatGetSender(packet.message); claimed != sender) {
        return session_.log.warning("zelt_serverNetworking",
                                    "CHAT API [{}] - TRIED SENDING MESSAGE FROM INVALID PLAYER {} (message: {}.",
                                    packet.channel, claimed, packet.message);
    }
    take_own_share(packet);
    // With an empty addressee the host both queues the message and relays it; one addressed to the
    // host stops here.
    if (packet.addressee != session_.playerhash) zelt_chatSendServer(packet);
}

void Chat::receive_at_client(const ChatPacket& packet) {
    log_arrival(packet);
    take_own_share(packet);
}

bool Chat::for_this_device(const ChatPacket& packet) const {
    return packet.addressee.empty() || packet.addressee == session_.playerhash;
}

void Chat::log_arrival(const ChatPacket& packet) const {
    session_.log.chat("zelt_networking", "CHAT API [{}] - Recieved {} to {}.", packet.channel, packet.message,
                      packet.addressee);
}

void Chat::take_own_share(const ChatPacket& packet) {
    if (!for_this_device(packet)) return;
    session_.log.chat("zelt_networking", "CHAT API [{}] - Relaying message {} to myself.", packet.channel,
                      packet.message);
    zelt_chatAddToQueue(packet);
}

void Chat::zelt_chatAddToQueue(const ChatPacket& packet) {
    constexpr std::string_view tag = "zelt_chatAddToQueue";
    session_.log.chat(tag, "CHAT API [{}] - Recieved message {}", packet.channel, packet.message);
    // The limit is tested before `zelt_chatAddChannel`, which would create the channel without
    // checking. At the limit, known channels still take messages and a new name is turned away.
    const bool has_channel = chatQueues_.contains(packet.channel) || chatQueues_.size() < limits::chat_channels;
    // The channel is created on its first message if need be; `enqueue` returns false when it does
    // not take the message.
    if (!has_channel || !zelt_chatAddChannel(packet.channel).enqueue(packet.message)) {
        session_.log.warning(tag, "CHAT API [{:.32}] - No room for another message.", packet.channel);
    }
}

void Chat::zelt_chatSendServer(const ChatPacket& packet) {
    constexpr std::string_view tag = "zelt_chatSendServer";
    const Player* addressee = session_.player_of(packet.addressee);
    // A missing player means everyone only if the packet names nobody. A name that matches no
    // player drops the message, so a private text is not sent to all.
    if (!addressee && !packet.addressee.empty()) {
        return session_.log.warning(tag, "CHAT API [{}] - Tried sending a message to invalid player {}.",
                                    packet.channel, packet.addressee);
    }

    const std::string_view whom = addressee ? std::string_view(addressee->hash) : "all, except the sender";
    session_.log.chat(tag, "CHAT API [{}] - Sending or relaying message {} to {}.", packet.channel, packet.message,
                      whom);
    if (addressee) return session_.send(addressee->peer, encode(packet), Delivery::signed_packet);
    // The sender is read back from the message, so this serves the host's own texts and relayed
    // ones alike.
    session_.send_to_clients(encode(packet), Delivery::signed_packet, {.except = zelt_chatGetSender(packet.message)});
}

}  // namespace kestrelan::net
