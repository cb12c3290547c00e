// Measures how much a text would shrink if its repeated sequences were replaced by characters that it does not hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system.hpp"

namespace kestrelan::decks {

struct Sequence {
    std::u32string text;
    std::size_t count = 0;

    friend bool operator==(const Sequence&, const Sequence&) = default;
};

/// `count` pieces of one length, the last with the rest as well.
std::vector<std::u32string> string_cut_to_array(std::u32string_view text, std::size_t count);
/// The characters of the codes 14 to 254 that the text does not hold.
std::u32string string_get_uniq(std::u32string_view text);
/// Sequences of this length that begin within the first `searches` characters and occur often, and pairs of them; the
/// one that covers most of the text comes first. What straddles two of the text's hundred pieces is not counted.
std::vector<Sequence> string_find_sequence(std::u32string_view text, std::size_t length, std::size_t searches);

/// Logs its measurements; it compresses nothing, and always answers "0".
std::string string_compress(platform::System& system, std::string_view text);

}  // namespace kestrelan::decks
