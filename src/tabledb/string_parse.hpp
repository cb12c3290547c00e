// Splitting the game's comma-, bar-, colon- and blank-separated texts.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::tabledb {

/// The pieces between the tokens. A token at the very end gives no empty last piece, and the empty text no piece.
/// Only the first `most` pieces are made.
std::vector<std::string> string_parse(std::string_view text, std::string_view token, bool ignore_empty,
                                      std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace kestrelan::tabledb
