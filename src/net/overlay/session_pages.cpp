// The overlay's pages on the players, the pool, the chat channels and the signed packets.
#include "net/overlay/pages.hpp"
#include "net/wire/values.hpp"

namespace kestrelan::net {
namespace {

std::string room_name(std::optional<RoomNumber> number) {
    // Unknown covers both a missing number and a number for which `room_numbered` finds no room.
    const auto room = number ? room_numbered(*number) : std::nullopt;
    return std::string(room ? name_of(*room) : "<unknown>");
}

std::string whereabouts(const Session& session, const std::string& hash) {
    // A client tells the host by player number 1 and itself by its own hash; addresses and rooms
    // are shown on the server alone.
    if (!session.isServer) {
        return fmt::format("{} {}", zelt_getPlayerNumber(hash) == 1 ? "(SERVER)" : "",
                           hash == session.playerhash ? "(LOCAL)" : "");
    }
    const Player* player = session.player_of(hash);
    // On the server, a hash without a `Player` record is taken for the host itself, which has no
    // peer address to show.
    return fmt::format("{}#ROOM: {}", player ? "IP: " + peer_key(player->peer) : "(SERVER) (LOCAL)",
                       room_name(session.room_of(hash)));
}

std::string player_block(const Session& session, std::size_t index) {
    const std::string& hash = session.playerlist[index];
    const Player* client = session.player_of(hash);
    std::string text =
        fmt::format("Player {} : {} - {}#", zelt_getPlayerNumber(hash), hash, whereabouts(session, hash));
    // There are nine keys, so index 0 gets `1`, index 8 gets `9`, and a tenth player gets neither
    // line.
    if (index < player_keys.size()) {
        text += fmt::format("Press SHIFT+{} for instance list#", player_keys[index]);
        if (client) text += fmt::format("Press STRG+{} TO KICK#", player_keys[index]);
    }
    if (client && client->kick_in) text += fmt::format("Will be KICKED in {} steps.#", *client->kick_in);
    return text.append(rule) + '#';
}

std::string peer_heading(const Session& session, const Endpoint& peer) {
    // Refers to a string in `playerlist` without copying it. It stays empty when no player
    // matches, and the heading then shows just the peer.
    std::string_view hash;
    for (const std::string& candidate : session.playerlist) {
        const Player* client = session.player_of(candidate);
        // On the server the peer's endpoint picks the player. A client takes player number 1
        // whatever `peer` is.
        if (session.isServer ? client && client->peer == peer : zelt_getPlayerNumber(candidate) == 1) hash = candidate;
    }
    return fmt::format("##{0}#{1}({2})#{0}#", rule, hash, peer);
}

std::string packet_block(std::uint32_t number, std::string_view message, std::string_view shown_bytes) {
    constexpr std::size_t line_length = 29;
    // `message` must not be empty, as its first byte gives the message's name. It is passed apart
    // from `shown_bytes` because those may be wrapped in an envelope.
    std::string text = fmt::format("{}: {}#", number, name_of(MessageId(message.front())));
    const std::string base64 = runtime::base64_encode(shown_bytes);
    // `append` stops at the end of the string, so the last line may be shorter: 30 bytes make 40
    // characters, in lines of 29 and 11.
    for (std::size_t at = 0; at < base64.size(); at += line_length) text.append(base64, at, line_length) += '#';
    return text + '#';
}

}  // namespace

Page players_page(const Core& core) {
    Page page{.header = "PLAYERS#========#"};
    for (std::size_t i = 0; i < core.session.playerlist.size(); ++i) page.body += player_block(core.session, i);
    return page;
}

Page pool_page(const Core& core) {
    Page page{.header = "GLOBAL SYNC#List of variables in the global sync pool#========#"};
    for (const PoolEntry& entry : core.pool.entries()) {
        page.body += fmt::format("{} - ({})#{}#{}#", entry.name, label_of(entry.datatype), text_of(entry.value), rule);
    }
    return page;
}

Page chat_page(const Core& core) {
    Page page{.header = "CHAT API CHANNELS", .scrolls = true};
    for (const auto& [channel, queue] : core.chat.chatQueues()) {
        const auto& unread = queue.messages();
        page.body += fmt::format("CHANNEL {}#Unprocessed incoming messages: {}#First message: {}#{}#", channel,
                                 unread.size(), unread.empty() ? "<none>" : unread.front(), rule);
    }
    return page;
}

Page sent_packets_page(const Core& core) {
    Page page{.header = "SIGNED PACKETS SENT#(history/cache of sent signed packets)", .scrolls = true};
    for (const auto& [peer, outbox] : core.session.signed_packets.outboxes()) {
        page.body += peer_heading(core.session, peer) + fmt::format("LAST SENT: {}##", outbox.next - 1);
        // The cache is numbered backwards from its newest message, which has the number before
        // `next`: with `next` at 8 and three messages cached, the page lists 7, 6 and 5.
        std::uint32_t number = outbox.next;
        for (auto message = outbox.cache.rbegin(); message != outbox.cache.rend(); ++message) {
            page.body += packet_block(--number, *message, *message);
        }
    }
    return page;
}

Page waiting_packets_page(const Core& core) {
    Page page{.header = "SIGNED PACKETS INBOX#(signed packets waiting to be processed)", .scrolls = true};
    for (const auto& [peer, inbox] : core.session.signed_packets.inboxes()) {
        page.body += peer_heading(core.session, peer) + fmt::format("WE NEED NEXT: {}##", inbox.next);
        for (const auto& [number, message] : inbox.early) {
            // The name comes from the bare message, while the bytes shown include the envelope
            // with its number. The encoded temporary lives until `packet_block` has returned its
            // own string.
            page.body += packet_block(number, message, encode(Envelope{number, message}));
        }
    }
    return page;
}

}  // namespace kestrelan::net
