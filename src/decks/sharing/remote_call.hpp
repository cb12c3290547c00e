// One message of the chat channel "RPC", as a struct and as JSON.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/value.hpp"

namespace kestrelan::decks {

enum class Procedure { send_current_db, send_file, send_box, zeltrpc_callback };

struct RemoteCall {
    std::string id{};  // "" in an answer, whose arguments are the call's id and its result.
    Procedure script = Procedure::zeltrpc_callback;
    std::vector<net::Value> arguments{};
    bool more = false;  // In an answer: the result was too long for one message, and goes on in the next.
};

std::string encode(const RemoteCall& call);
/// Empty for anything but a call of one of the four procedures with its number of arguments.
std::optional<RemoteCall> decode_call(std::string_view text);

}  // namespace kestrelan::decks
