// Reliable, ordered delivery over datagrams, separately to and from each peer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "net/log.hpp"
#include "net/wire/messages.hpp"

namespace kestrelan::net {

/// Nothing is acknowledged. A receiver asks for the numbers that it has missed, and it can miss one only by seeing a
/// later one; so a sender with nothing new keeps repeating its newest.
class SignedPackets {
public:
    using Transfer = std::function<void(const Endpoint& peer, std::string_view bytes)>;

    static constexpr std::size_t max_message_size = platform::max_datagram_size - Envelope::header_size;

    struct Outbox {
        std::uint32_t oldest() const { return next - std::uint32_t(cache.size()); }

        std::deque<std::string> cache;  // The newest messages, the last one numbered `next - 1`.
        std::uint32_t next = 0;
        int idle_steps = 0;
    };

    struct Inbox {
        std::uint32_t next = 0;
        std::map<std::uint32_t, std::string> early;  // Messages, none numbered below `next`.
        std::size_t early_bytes = 0;
        int steps_blocked = 0;
    };

    /// `send` puts a datagram on the wire. `hand_on` gets each message once and in order, and may make this forget
    /// any peer.
    SignedPackets(const Log& log, Transfer send, Transfer hand_on);

    void zelt_initSignedPacket(const Endpoint& peer, std::string_view message);
    void zelt_recieveSignedPackets(const Endpoint& peer, const Message& message);
    /// Repairs what was lost; once a step.
    void step();

    void forget(const Endpoint& peer);
    void forget_all();

    const std::map<Endpoint, Outbox>& outboxes() const { return sPcountOUT_; }
    const std::map<Endpoint, Inbox>& inboxes() const { return sPcountIN_; }

private:
    void zelt_sendSingleSignedPacket(const Endpoint& peer, const Outbox& outbox, std::uint32_t number);
    void repeat_newest(const Endpoint& peer, Outbox& outbox);
    void answer_request(const Endpoint& peer, std::uint32_t number);

    void open(const Endpoint& peer, const Envelope& envelope);
    void keep_early(const Endpoint& peer, Inbox& inbox, const Envelope& envelope);
    Inbox* drain(const Endpoint& peer);
    void ask_for_gaps(const Endpoint& peer, Inbox& inbox);
    void request(const Endpoint& peer, std::uint32_t number);
    void give_up(const Endpoint& peer, std::uint32_t number);

    const Log& log_;
    Transfer send_;
    Transfer hand_on_;
    std::map<Endpoint, Outbox> sPcountOUT_;
    std::map<Endpoint, Inbox> sPcountIN_;
};

}  // namespace kestrelan::net
