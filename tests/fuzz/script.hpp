// An input read as what an impostor does to a game: a line for each deed, and the line's first character says which.
//
//     r BYTES          a datagram as it stands
//     s BYTES          the same in a valid envelope
//     O NAME=TEXT      a variable of the object O: "p" and "q" are pieces, "h" and "i" referees, "o" is an earlier
//     O NAME:NUMBER    referee, and "0" to "9" are cards
//     m O X,Y          its position
//     b O NAME:NUMBER  another of its built-in properties
//     x O              its removal
//     c TEXT           a remote call
//     a TEXT           the answer to the victim's newest call
//     t LINE;LINE      the same, as a table block
//     k X,Y            the victim's player clicks there
//     w FRAMES         the game runs
//
// In a text, "$card" is the number of the joiner's card, and a leading "~" repeats the rest thousands of times.
#pragma once

#include <string>
#include <string_view>

#include "support/impostor.hpp"

namespace kestrelan::fuzz {

/// Ends with a few more frames.
void follow_script(support::Impostor& impostor, std::string_view script);

/// A line of a script, for bytes that may hold a line's end.
std::string raw_line(char deed, std::string_view bytes);

/// Every message that the script has no deed of its own for, with both deliveries.
std::string assorted_messages();

}  // namespace kestrelan::fuzz
