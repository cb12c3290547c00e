/*
 * Formats numbers as hex and reads them back, one digit at a time from the left.
 */
#include "decks/sharing/codec/hex.hpp"

#include <fmt/core.h>

#include <cctype>

namespace kestrelan::decks {

std::string dectohex(unsigned number) {
    return fmt::format("{:02X}", number);
}

int hextodec(std::string_view text) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    // Six digits reach at most FFFFFF, 16777215, which fits an int. An empty text gives 0.
    if (text.size() > 6) return -1;
    int number = 0;
    for (const unsigned char character : text) {
        const std::size_t digit = digits.find(char(std::toupper(character)));
        number = number * 16 + (digit == digits.npos ? -1 : int(digit));
    }
    return number;
}

}  // namespace kestrelan::decks
