/*
 * Splits, filters, parses and repairs text without keeping any state. The number parsers share
 * parse_all(), which demands that the whole text is used up, and report failure as an empty
 * optional. The conversions to and from code points use the unchecked half of the UTF-8 library,
 * so text is repaired before it is decoded.
 */
#include "runtime/text.hpp"

#include <utf8.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

namespace kestrelan::runtime {
namespace {

std::string only(std::string_view text, bool (*wanted)(char)) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), wanted);
    return kept;
}

template <class Number>
std::optional<Number> parse_all(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    // from_chars stops at the first character that does not fit, so "12px" parses as 12 but fails
    // the comparison with the end. It also skips no blanks and reports overflow as an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end ? std::optional(value) : std::nullopt;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    // The rest is added even when empty, so the result has at least one piece, which lines_of()
    // relies on: "a,,b" gives "a", "" and "b".
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string_view> lines_of(std::string_view text) {
    auto lines = split(text, '\n');
    // A final line end opens no further line: "a\n" is one line, and an empty text has none.
    if (lines.back().empty()) lines.pop_back();
    for (std::string_view& line : lines) {
        if (line.ends_with('\r')) line.remove_suffix(1);
    }
    return lines;
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern is found everywhere without moving the search on, so the loop would not
    // end.
    if (from.empty()) return text;
    std::string replaced;
    std::size_t start = 0;
    // The search resumes behind the match and never looks at inserted text: replacing "aa" by "a"
    // in "aaa" gives "aa".
    for (std::size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        replaced.append(text, start, at - start).append(to);
    }
    return replaced.append(text, start);
}

std::string digits_of(std::string_view text) {
    return only(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string letters_of(std::string_view text) {
    return only(text, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::optional<double> parse_number(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    // from_chars refuses a leading plus. "+-5" keeps its plus and so fails instead of being read
    // as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    const auto value = parse_all<double>(text);
    // from_chars also reads "inf" and "nan", which are turned away here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<int> parse_whole(std::string_view text, int low, int high) {
    const auto value = parse_all<int>(text);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

std::string number_text(double value) {
    if (value == 0) return "0";    // Never "-0".
    std::array<char, 400> buffer;  // The longest double has 326 characters without an exponent.
    const auto written = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed);
    return {buffer.begin(), written.ptr};
}

bool valid_utf8(std::string_view text) {
    // The bytes are compared as unsigned, since a signed char would make those from 0x80 up
    // negative and let them pass as ASCII.
    const bool plain_ascii = std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
    return plain_ascii || utf8::is_valid(text.begin(), text.end());
}

std::string repaired_utf8(std::string_view text) {
    std::string repaired;
    utf8::unchecked::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
    return repaired;
}

std::u32string to_code_points(std::string_view text) {
    // The unchecked decoder trusts its input and could read past the end of a sequence that was
    // cut short.
    const std::string repaired = repaired_utf8(text);
    std::u32string code_points;
    utf8::unchecked::utf8to32(repaired.begin(), repaired.end(), std::back_inserter(code_points));
    return code_points;
}

// The code points are not checked, so they must be valid ones, such as to_code_points() returns.
std::string to_utf8(std::u32string_view code_points) {
    std::string text;
    utf8::unchecked::utf32to8(code_points.begin(), code_points.end(), std::back_inserter(text));
    return text;
}

}  // namespace kestrelan::runtime
