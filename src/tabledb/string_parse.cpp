/*
 * Cuts one piece and its token at a time off the front of the text, until nothing is left or
 * `most` is reached.
 */
#include "tabledb/string_parse.hpp"

#include <algorithm>

namespace kestrelan::tabledb {

std::vector<std::string> string_parse(std::string_view text, std::string_view token, bool ignore_empty,
                                      std::size_t most) {
    std::vector<std::string> pieces;
    while (!text.empty() && pieces.size() < most) {
        const std::string_view piece = token.empty() ? text : text.substr(0, text.find(token));
        if (!piece.empty() || !ignore_empty) pieces.emplace_back(piece);
        // The last piece may have no token behind it, hence the minimum.
        text.remove_prefix(std::min(text.size(), piece.size() + token.size()));
    }
    return pieces;
}

}  // namespace kestrelan::tabledb
