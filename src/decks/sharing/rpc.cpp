/*
 * Carries calls and their answers over one chat channel and holds two lists of unfinished work:
 * calls whose result is awaited, by id, and answers too long for one message, by player. A step
 * first reads the waiting messages: an answer is added to its awaited call, and a request is run
 * by the deck server if this device is the host. Short answers leave at once, long ones a piece at
 * a time, and the caller collects the joined result under the id it was given.
 */
#include "decks/sharing/rpc.hpp"

namespace kestrelan::decks {
namespace {

// One piece goes out in each step, so that neither the receiver's socket nor the sender's cache of signed packets
// overflows.
constexpr std::size_t piece_size = 8000;
// In characters, and counted over all pieces of one answer together.
constexpr std::size_t longest_result = 32 << 20;

}  // namespace

zelt_rpc::zelt_rpc(runtime::World& world, net::Engine& engine, const rules::DeckSelection& selection)
    : Object(world, Kind::zelt_rpc), engine_(engine), chat_(engine), server_(world, selection) {}

void zelt_rpc::create() {
    chat_.mp_syncAsChatHandler("RPC");
    world().log("Created RPC");
}

void zelt_rpc::step() {
    while (const auto entry = chat_.take_message()) zeltrpc_recieve(*entry);
    // After the reading, so the first piece of a long answer leaves in the same step as its
    // request came in.
    send_next_pieces();
}

std::string zelt_rpc::call(Procedure procedure, const std::string& to, std::string argument) {
    std::string id = net::zelt_hash(world().random());
    // Kept with the player who was asked, since `zeltrpc_callback` drops an answer whose id is not
    // listed or whose sender is someone else.
    returnedValues_.emplace(id, Awaited{to});
    zeltrpc_send({id, procedure, {std::move(argument)}}, to);
    return id;
}

std::optional<std::string> zelt_rpc::take_result(const std::string& id) {
    const auto found = returnedValues_.find(id);
    if (found == returnedValues_.end() || !found->second.complete) return std::nullopt;
    // Taking the entry out of the map is what makes a result available once; asking again under
    // the same id finds nothing.
    return std::move(returnedValues_.extract(found).mapped().result);
}

std::size_t zelt_rpc::received_of(const std::string& id) const {
    const auto found = returnedValues_.find(id);
    return found == returnedValues_.end() ? 0 : found->second.result.size();
}

void zelt_rpc::zeltrpc_send(const RemoteCall& call, const std::string& to) {
    chat_.mp_chatSend(encode(call), to);
}

void zelt_rpc::zeltrpc_recieve(std::string_view entry) {
    const std::string sender(net::zelt_chatGetSender(entry));
    const std::optional<RemoteCall> call = decode_call(net::zelt_chatGetMessage(entry));
    if (!call) return;
    if (call->script == Procedure::zeltrpc_callback) return zeltrpc_callback(*call, sender);
    if (!engine_.zelt_isServer()) return;
    if (auto result = run(*call, sender)) answer(call->id, std::move(*result), sender);
}

void zelt_rpc::zeltrpc_callback(const RemoteCall& answer, std::string_view sender) {
    const auto found = returnedValues_.find(net::text_of(answer.arguments[0]));
    if (found == returnedValues_.end()) return;
    Awaited& awaited = found->second;
    // The pieces carry no number and are joined in the order of arrival, so nothing may be added
    // after the last one or from another player.
    if (awaited.complete || awaited.from != sender) return;

    awaited.result += net::text_of(answer.arguments[1]);
    awaited.complete = !answer.more;
    // A result that grows past the limit is dropped even if it is complete. The caller is not
    // told: `received_of` falls back to 0, `take_result` stays empty, and the caller's own
    // time-out has to end the wait.
    if (awaited.result.size() > longest_result) returnedValues_.erase(found);
}

std::optional<std::string> zelt_rpc::run(const RemoteCall& call, const std::string& caller) {
    const std::string argument = net::text_of(call.arguments[0]);
    switch (call.script) {
        case Procedure::send_current_db: return server_.send_current_db(argument);
        case Procedure::send_file: return server_.send_file(argument, caller);
        case Procedure::send_box: return server_.send_box(argument, caller);
        case Procedure::zeltrpc_callback: break;
    }
    return std::nullopt;
}

void zelt_rpc::answer(const std::string& id, std::string result, const std::string& to) {
    // The id and the procedure keep their defaults, which mark the message as an answer; the
    // call's id travels as the first argument.
    const std::string message = encode({.arguments = {id, result}});
    if (chat_.fits_one_message(message, to)) return chat_.mp_chatSend(message, to);
    long_answers_[to] = {id, std::move(result)};
}

/// Only a table block gets this long, and that is ASCII, which can be cut anywhere.
void zelt_rpc::send_next_pieces() {
    for (auto& [to, answer] : long_answers_) {
        const std::string piece = answer.result.substr(answer.sent, piece_size);
        // Counted before the message is built, because `more` compares the new position with the
        // end. A result of 20,000 characters goes out as 8000, 8000 and 4000, with `more` true,
        // true and false.
        answer.sent += piece.size();
        zeltrpc_send({.arguments = {answer.id, piece}, .more = answer.sent < answer.result.size()}, to);
    }
    std::erase_if(long_answers_, [](const auto& entry) { return entry.second.sent == entry.second.result.size(); });
}

}  // namespace kestrelan::decks
