// The side of an object that reads and writes one chat channel.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "net/engine.hpp"

namespace kestrelan::net {

/// A chat message is its sender's player hash, this character and the text.
inline constexpr char chat_separator = 31;

inline std::string_view zelt_chatGetSender(std::string_view message) {
    return zelt_string_explode(message, chat_separator, 0);
}

/// A text that holds the separator itself ends there.
inline std::string_view zelt_chatGetMessage(std::string_view message) {
    return zelt_string_explode(message, chat_separator, 1);
}

/// The unread messages of a channel, oldest first.
class ChatQueue {
public:
    /// False when the queue is full.
    bool enqueue(std::string message);
    std::optional<std::string> dequeue();

    const std::deque<std::string>& messages() const { return messages_; }

private:
    std::deque<std::string> messages_;
    std::size_t bytes_ = 0;
};

/// A second base, or a member, of an object. Outside a session it does nothing.
class ChatHandler {
public:
    explicit ChatHandler(Engine& engine) : engine_(engine) {}

    void mp_syncAsChatHandler(std::string channel);
    /// Null when the channel has none; it goes when the session stops.
    ChatQueue* mp_chatGetQueue() const;
    /// Takes the oldest message out of that queue.
    std::optional<std::string> take_message() const;
    /// To every player, this one included, unless an addressee is given.
    void mp_chatSend(std::string_view text, const std::string& addressee = "") const;
    /// A longer text is not sent.
    bool fits_one_message(std::string_view text, const std::string& addressee) const;

private:
    Engine& engine_;
    std::string zelt_mp_chatChannel_;
};

}  // namespace kestrelan::net
