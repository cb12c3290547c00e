// Small questions and conversions on texts, which are UTF-8 throughout the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrelan::runtime {

inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// n separators give n + 1 pieces, which point into `text`.
std::vector<std::string_view> split(std::string_view text, char separator);
/// The lines of a text file without their line ends, LF or CR LF; they point into `text`.
std::vector<std::string_view> lines_of(std::string_view text);
std::string replace_all(std::string text, std::string_view from, std::string_view to);

/// The characters 0 to 9 alone, in order.
std::string digits_of(std::string_view text);
/// The characters A to Z and a to z alone, in order.
std::string letters_of(std::string_view text);

/// A finite decimal number, with nothing but blanks around it.
std::optional<double> parse_number(std::string_view text);
/// A whole decimal number within the given bounds, with nothing around it.
std::optional<int> parse_whole(std::string_view text, int low, int high);
/// The shortest form without an exponent that reads back exactly.
std::string number_text(double value);

bool valid_utf8(std::string_view text);
/// With U+FFFD for whatever is not UTF-8.
std::string repaired_utf8(std::string_view text);
/// With U+FFFD for whatever is not UTF-8.
std::u32string to_code_points(std::string_view text);
std::string to_utf8(std::u32string_view code_points);

}  // namespace kestrelan::runtime
