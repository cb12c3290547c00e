#include "net/session/signed_packets.hpp"

#include "net/limits.hpp"

namespace kestrelan::net {
namespace {

constexpr std::string_view tag = "zelt_recieveSignedPackets";

constexpr std::size_t cached_messages = 500;
constexpr int handed_on_at_once = 5;
constexpr int quick_interval = 6;  // Steps between the first repeats, and between requests for an open gap.
constexpr int slow_interval = 30;  // Steps between later repeats.
constexpr int requests_at_once = 16;

/// Takes the next message out of the queue, when it is there.
std::optional<std::string> take_next(SignedPackets::Inbox& inbox) {
    auto node = inbox.early.extract(inbox.next);
    if (!node) return std::nullopt;
    inbox.early_bytes -= node.mapped().size();
    return std::move(node.mapped());
}

}  // namespace

SignedPackets::SignedPackets(const Log& log, Transfer send, Transfer hand_on)
    : log_(log), send_(std::move(send)), hand_on_(std::move(hand_on)) {}

void SignedPackets::zelt_initSignedPacket(const Endpoint& peer, std::string_view message) {
    // It could never arrive, and every later message would wait for it.
    if (message.size() > max_message_size) {
        return log_.error("zelt_initSignedPacket", "SP: A message of {} bytes is too long to send.", message.size());
    }
    Outbox& outbox = sPcountOUT_[peer];
    outbox.cache.emplace_back(message);
    if (outbox.cache.size() > cached_messages) outbox.cache.pop_front();
    outbox.idle_steps = 0;
    zelt_sendSingleSignedPacket(peer, outbox, outbox.next++);
}

void SignedPackets::zelt_recieveSignedPackets(const Endpoint& peer, const Message& message) {
    if (const auto* envelope = std::get_if<Envelope>(&message)) {
        open(peer, *envelope);
    } else if (const auto* command = std::get_if<SignedCommand>(&message)) {
        if (command->command == SignedCommand::Command::request) answer_request(peer, command->number);
        if (command->command == SignedCommand::Command::miss) give_up(peer, command->number);
    }
}

void SignedPackets::step() {
    for (auto& [peer, outbox] : sPcountOUT_) repeat_newest(peer, outbox);

    std::vector<Endpoint> waiting;
    for (const auto& [peer, inbox] : sPcountIN_) {
        if (!inbox.early.empty()) waiting.push_back(peer);
    }
    for (const Endpoint& peer : waiting) {
        const Log::Blame blame(log_, peer);  // What its messages make the layer write.
        if (Inbox* inbox = drain(peer)) ask_for_gaps(peer, *inbox);
    }
}

void SignedPackets::forget(const Endpoint& peer) {
    sPcountOUT_.erase(peer);
    sPcountIN_.erase(peer);
}

void SignedPackets::forget_all() {
    sPcountOUT_.clear();
    sPcountIN_.clear();
}

void SignedPackets::zelt_sendSingleSignedPacket(const Endpoint& peer, const Outbox& outbox, std::uint32_t number) {
    send_(peer, encode(Envelope{number, outbox.cache[number - outbox.oldest()]}));
}

void SignedPackets::repeat_newest(const Endpoint& peer, Outbox& outbox) {
    if (++outbox.idle_steps == 2 * slow_interval) outbox.idle_steps = slow_interval;
    const bool due = outbox.idle_steps <= slow_interval && outbox.idle_steps % quick_interval == 0;
    if (due) zelt_sendSingleSignedPacket(peer, outbox, outbox.next - 1);
}

void SignedPackets::answer_request(const Endpoint& peer, std::uint32_t number) {
    const auto found = sPcountOUT_.find(peer);
    if (found != sPcountOUT_.end() && number >= found->second.oldest() && number < found->second.next) {
        log_.debug(tag, "SP: We are resending.");
        zelt_sendSingleSignedPacket(peer, found->second, number);
    } else {
        log_.warning(tag, "SP: MISSING A REQUESTED PACKET!");
        send_(peer, encode(SignedCommand{SignedCommand::Command::miss, number}));
    }
}

void SignedPackets::open(const Endpoint& peer, const Envelope& envelope) {
    sPcountIN_.try_emplace(peer);
    Inbox* inbox = drain(peer);
    if (!inbox) return;

    if (envelope.number < inbox->next) {
        log_.debug(tag, "SP: Doing nothing. Already processed {}:{}", peer, envelope.number);
    } else if (envelope.number == inbox->next) {
        take_next(*inbox);  // A copy of it may be queued behind what one drain hands on.
        ++inbox->next;
        hand_on_(peer, envelope.inner);
    } else {
        log_.debug(tag, "SP: Missing {} signed packets. First missing is {}:{}", envelope.number - inbox->next, peer,
                   inbox->next);
        if (!inbox->early.contains(inbox->next)) request(peer, inbox->next);
        keep_early(peer, *inbox, envelope);
    }
}

void SignedPackets::keep_early(const Endpoint& peer, Inbox& inbox, const Envelope& envelope) {
    // What comes before number 0 may be left over from an earlier session between the same two endpoints, and would
    // later pass for this session's message of that number. If it is not, it is asked for again.
    if (inbox.next == 0 || inbox.early.contains(envelope.number)) return;

    if (envelope.number - inbox.next > limits::early_window ||
        inbox.early_bytes + envelope.inner.size() > limits::early_bytes) {
        return log_.warning(tag, "SP: Dropped {}:{}, which is too far ahead.", peer, envelope.number);
    }
    inbox.early.emplace(envelope.number, envelope.inner);
    inbox.early_bytes += envelope.inner.size();
}

/// Null when a message made this forget the peer.
SignedPackets::Inbox* SignedPackets::drain(const Endpoint& peer) {
    for (int handed_on = 0;; ++handed_on) {
        const auto found = sPcountIN_.find(peer);
        if (found == sPcountIN_.end()) return nullptr;
        Inbox& inbox = found->second;
        const auto message = handed_on < handed_on_at_once ? take_next(inbox) : std::nullopt;
        if (!message) return &inbox;
        ++inbox.next;
        hand_on_(peer, *message);
    }
}

/// Several gaps at once, so that a burst with many losses costs one round trip and not one for each.
void SignedPackets::ask_for_gaps(const Endpoint& peer, Inbox& inbox) {
    if (inbox.early.empty() || ++inbox.steps_blocked < quick_interval) return;
    inbox.steps_blocked = 0;

    const std::uint32_t newest = inbox.early.rbegin()->first;
    int requests = 0;
    for (std::uint32_t number = inbox.next; number < newest && requests < requests_at_once; ++number) {
        if (inbox.early.contains(number)) continue;
        request(peer, number);
        ++requests;
    }
}

void SignedPackets::request(const Endpoint& peer, std::uint32_t number) {
    send_(peer, encode(SignedCommand{SignedCommand::Command::request, number}));
}

void SignedPackets::give_up(const Endpoint& peer, std::uint32_t number) {
    Inbox& inbox = sPcountIN_[peer];
    if (number != inbox.next || inbox.early.contains(number)) return;
    log_.debug(tag, "SP: We wanted that packet. Too bad it's gone.");
    ++inbox.next;
}

}  // namespace kestrelan::net
