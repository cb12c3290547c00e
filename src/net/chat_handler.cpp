/*
 * Keeps a channel's unread messages within two bounds, and lets an object read and send on one
 * channel. The object holds only the channel's name and looks the queue up by it at each read.
 */
#include "net/chat_handler.hpp"

#include "net/core.hpp"
#include "net/limits.hpp"

namespace kestrelan::net {

bool ChatQueue::enqueue(std::string message) {
    // A message that would pass either bound is refused whole, and the older ones stay.
    if (messages_.size() >= limits::unread_messages || bytes_ + message.size() > limits::unread_bytes) return false;
    bytes_ += message.size();
    messages_.push_back(std::move(message));
    return true;
}

std::optional<std::string> ChatQueue::dequeue() {
    if (messages_.empty()) return std::nullopt;
    std::string message = std::move(messages_.front());
    messages_.pop_front();
    // Counted from the text taken out, since the front element had already been moved from.
    bytes_ -= message.size();
    return message;
}

void ChatHandler::mp_syncAsChatHandler(std::string channel) {
    zelt_mp_chatChannel_ = std::move(channel);
    if (engine_.zelt_isStarted()) engine_.core().chat.zelt_chatAddChannel(zelt_mp_chatChannel_);
}

ChatQueue* ChatHandler::mp_chatGetQueue() const {
    return engine_.core().chat.queue_of(zelt_mp_chatChannel_);
}

std::optional<std::string> ChatHandler::take_message() const {
    ChatQueue* queue = mp_chatGetQueue();
    return queue ? queue->dequeue() : std::nullopt;
}

void ChatHandler::mp_chatSend(std::string_view text, const std::string& addressee) const {
    engine_.zelt_chatSend(zelt_mp_chatChannel_, text, addressee);
}

bool ChatHandler::fits_one_message(std::string_view text, const std::string& addressee) const {
    // Encoded without the text, so that the channel, addressee, hash and separator count against
    // the limit too.
    const ChatPacket without_text{zelt_mp_chatChannel_, addressee, engine_.playerhash() + chat_separator};
    return encode(without_text).size() + text.size() <= SignedPackets::max_message_size;
}

}  // namespace kestrelan::net
