// Remote calls over the chat channel "RPC": a joiner asks, and the host answers under the call's id.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "decks/sharing/deck_server.hpp"
#include "decks/sharing/remote_call.hpp"
#include "net/chat_handler.hpp"

namespace kestrelan::decks {

/// One on each device. A room places it before those who call through it, who then see an answer in the step in which
/// it arrives and can ask again at once.
class zelt_rpc final : public runtime::Object {
public:
    zelt_rpc(runtime::World& world, net::Engine& engine, const rules::DeckSelection& selection);

    /// Answers the new call's id. There is no time-out here: a caller who stops waiting says `forget`.
    std::string call(Procedure procedure, const std::string& to, std::string argument);
    /// Once, when all of it is there.
    std::optional<std::string> take_result(const std::string& id);
    /// How much of a long result is there so far.
    std::size_t received_of(const std::string& id) const;
    void forget(const std::string& id) { returnedValues_.erase(id); }

private:
    struct Awaited {
        std::string from;  // The player who was called.
        std::string result{};
        bool complete = false;
    };

    struct LongAnswer {
        std::string id;
        std::string result;
        std::size_t sent = 0;
    };

    void create() override;
    void step() override;

    void zeltrpc_send(const RemoteCall& call, const std::string& to);
    void zeltrpc_recieve(std::string_view entry);
    void zeltrpc_callback(const RemoteCall& answer, std::string_view sender);
    std::optional<std::string> run(const RemoteCall& call, const std::string& caller);
    void answer(const std::string& id, std::string result, const std::string& to);
    void send_next_pieces();

    net::Engine& engine_;
    net::ChatHandler chat_;
    DeckServer server_;
    std::map<std::string, Awaited> returnedValues_;   // By call id.
    std::map<std::string, LongAnswer> long_answers_;  // By player: a new one replaces the one under way.
};

}  // namespace kestrelan::decks
