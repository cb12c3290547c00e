/*
 * Wraps the JSON library so that bad input comes back as an empty result. Text is checked for
 * depth before it is parsed, because the value built from it is what later recursion walks
 * through.
 */
#include "runtime/json.hpp"

namespace kestrelan::runtime {
namespace {

// Copying, comparing and writing a value all recurse, so a deep one would exhaust the stack.
constexpr int max_depth = 32;

// Counts open brackets outside quoted texts: 32 levels pass, and the 33rd is refused. Mismatched
// brackets are left for the parser to reject.
bool too_deep(std::string_view text) {
    int depth = 0;
    bool in_text = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (character == '"') {
            in_text = !in_text;
        } else if (in_text) {
            // Skips the character after a backslash, so that an escaped quote does not end the
            // text.
            at += character == '\\';
        } else if (character == '[' || character == '{') {
            if (++depth > max_depth) return true;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> json_decode(std::string_view text) {
    if (too_deep(text)) return std::nullopt;
    // With exceptions off, a malformed text yields a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return std::optional<Json>(std::in_place, std::move(value));
}

std::string json_encode(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> json_text(const Json& object, std::string_view name) {
    // On a value that is not an object, `find` returns `end()`.
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

}  // namespace kestrelan::runtime
