/*
 * Turns a remote call into a JSON object and back. Encoding writes the id, the procedure's name,
 * the number of arguments and then each argument under a numbered name. Decoding reads the same
 * members and gives a call only when they fit the procedure, so whoever runs it can take its
 * arguments without checking that they are there.
 */
#include "decks/sharing/remote_call.hpp"

#include <algorithm>
#include <array>

#include "runtime/json.hpp"

namespace kestrelan::decks {
namespace {

using runtime::Json;

// In the order of `Procedure`: encoding uses the enumerator as the index here, and `procedure_of`
// casts the position it finds back to the enumerator. "send_box" stands at index 2, which is the
// value of its enumerator.
constexpr std::array<std::string_view, 4> procedure_names{"send_current_db", "send_file", "send_box",
                                                          "zeltrpc_callback"};
constexpr std::size_t longest_id = 64;  // An answer repeats it.

std::string argument_name(std::size_t index) {
    return "argument" + std::to_string(index);
}

std::optional<Procedure> procedure_of(const Json& message) {
    const auto found = std::ranges::find(procedure_names, runtime::json_text(message, "script").value_or(""));
    if (found == procedure_names.end()) return std::nullopt;
    return Procedure(found - procedure_names.begin());
}

std::optional<net::Value> argument_of(const Json& message, std::size_t index) {
    const auto member = message.find(argument_name(index));
    if (member == message.end()) return std::nullopt;
    if (member->is_string()) return member->get<std::string>();
    if (member->is_number()) return member->get<double>();
    return std::nullopt;
}

}  // namespace

std::string encode(const RemoteCall& call) {
    Json message{{"id", call.id},
                 {"script", procedure_names[std::size_t(call.script)]},
                 {"argument_count", call.arguments.size()}};
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        // Text and numbers keep their own JSON kinds, and `argument_of` takes back no others.
        std::visit([&](const auto& argument) { message[argument_name(i)] = argument; }, call.arguments[i]);
    }
    if (call.more) message["more"] = true;
    return runtime::json_encode(message);
}

std::optional<RemoteCall> decode_call(std::string_view text) {
    const std::optional<Json> message = runtime::json_decode(text);
    if (!message || !message->is_object()) return std::nullopt;
    const auto id = runtime::json_text(*message, "id");
    const auto script = procedure_of(*message);
    if (!id || id->size() > longest_id || !script) return std::nullopt;

    const std::size_t expected = script == Procedure::zeltrpc_callback ? 2 : 1;
    // An absent count reads as null, which equals no number, so such a message is refused like one
    // with a wrong count.
    if (message->value("argument_count", Json()) != expected) return std::nullopt;
    RemoteCall call{.id = *id, .script = *script, .more = message->value("more", Json()) == true};
    for (std::size_t i = 0; i < expected; ++i) {
        auto argument = argument_of(*message, i);
        if (!argument) return std::nullopt;
        call.arguments.push_back(std::move(*argument));
    }
    return call;
}

}  // namespace kestrelan::decks
