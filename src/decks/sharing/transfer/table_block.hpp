// The lines of a text file as one base64 text, which is how a table's CSV form travels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace kestrelan::decks {

/// Empty when the file can't be read or has more than 65,535 lines.
std::optional<std::string> buffer_text_file_to_base64_string(const platform::Files& files, std::string_view name);
/// Writes nothing when the block is malformed.
[[nodiscard]] bool buffer_base64_string_to_text_file(platform::Files& files, std::string_view block,
                                                     std::string_view name);

}  // namespace kestrelan::decks
