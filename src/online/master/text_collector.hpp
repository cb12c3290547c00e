// Puts zero-terminated texts together from the pieces in which a TCP stream arrives.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kestrelan::online {

class TextCollector {
public:
    explicit TextCollector(std::size_t max_length) : max_length_(max_length) {}

    /// Takes bytes off the front of the piece, and answers the text once they complete it.
    std::optional<std::string> take_from(std::string_view& piece) {
        const auto length = std::min(piece.find('\0'), piece.size());
        overflowed_ = overflowed_ || text_.size() + length > max_length_;
        if (!overflowed_) text_ += piece.substr(0, length);
        if (overflowed_ || length == piece.size()) {
            piece = {};
            return std::nullopt;
        }
        piece.remove_prefix(length + 1);
        return std::exchange(text_, {});
    }

    /// After a text that is too long, everything is thrown away.
    bool overflowed() const { return overflowed_; }

private:
    std::size_t max_length_;
    std::string text_;
    bool overflowed_ = false;
};

}  // namespace kestrelan::online
