// JSON that never throws on what comes from outside.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kestrelan::runtime {

using Json = nlohmann::json;

/// Empty for a malformed text, and for one nested deeper than anything the game writes.
std::optional<Json> json_decode(std::string_view text);
/// On one line; what is not UTF-8 becomes U+FFFD.
std::string json_encode(const Json& value);

/// The member of that name, when `object` is an object and the member a text.
std::optional<std::string> json_text(const Json& object, std::string_view name);

}  // namespace kestrelan::runtime
