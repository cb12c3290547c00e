// Whole numbers as hex digits, and back.
#pragma once

#include <string>
#include <string_view>

namespace kestrelan::decks {

/// In upper case, and at least two digits.
std::string dectohex(unsigned number);
/// In either case; -1 for more than six characters. A character that is no digit counts as -1 in its place.
int hextodec(std::string_view text);

}  // namespace kestrelan::decks
