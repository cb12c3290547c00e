// A picture's raw pixels as base64 text: row by row from the top, each pixel as blue, green, red and alpha.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/device.hpp"

namespace kestrelan::decks {

// The text carries no size, so the decoder assumes this one.
inline constexpr int image_text_width = 550;
inline constexpr int image_text_height = 746;

/// Logs the text of `name` + ".png" and answers what `string_compress` makes of it; empty when the file does not load.
std::optional<std::string> buffer_image_file_to_base64_string(platform::Device& device, std::string_view name);
/// Writes `name` + ".png", unless the text is no base64 or holds too few pixels.
[[nodiscard]] bool buffer_base64_string_to_image_file(platform::Device& device, std::string_view text,
                                                      std::string_view name);

}  // namespace kestrelan::decks
