/*
 * Converts card numbers, places, paths and board choices to and from the texts that travel between
 * the devices. The append functions build a list one item at a time, and the list parsers share
 * `parse_list`, which splits it again and hands each piece to a parser for that kind of item.
 * Paths and board choices part their entries by bars, so that an entry can hold the comma of a
 * position without being cut.
 */
#include "rules/turn/choices.hpp"

#include <algorithm>

#include "runtime/text.hpp"
#include "tabledb/string_parse.hpp"

namespace kestrelan::rules {
namespace {

constexpr std::string_view number_separator = ",";
constexpr std::string_view entry_separator = "|";

void append(std::string& list, std::string_view separator, std::string_view item) {
    // The first item gets no separator: 12 and then 7 give "12", then "12,7".
    if (!list.empty()) list += separator;
    list += item;
}

template <class Item, class Parse>
std::optional<std::vector<Item>> parse_list(std::string_view list, std::string_view separator, Parse parse) {
    std::vector<Item> items;
    for (const std::string& piece : tabledb::string_parse(list, separator, true)) {
        const std::optional<Item> item = parse(piece);
        // One malformed entry rejects the whole list, so a caller never gets part of a choice.
        if (!item) return std::nullopt;
        items.push_back(*item);
    }
    return items;
}

std::optional<int> parse_card_number(std::string_view text) {
    // `no_card` is -1 and falls outside this range, so a list cannot name a missing card.
    return runtime::parse_whole(text, 0, highest_card_number);
}

std::optional<BoardChoice> parse_board_choice(std::string_view entry) {
    // Only the first comma divides: "12,640,360" gives card 12 and leaves "640,360" for
    // `parse_position`.
    const std::size_t comma = entry.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto card = parse_card_number(entry.substr(0, comma));
    const auto zone = parse_position(entry.substr(comma + 1));
    if (!card || !zone) return std::nullopt;
    return BoardChoice{*card, *zone};
}

}  // namespace

std::string card_numbers_text(const CardNumbers& numbers) {
    std::string list;
    for (const int number : numbers) append_card_number(list, number);
    return list;
}

std::optional<CardNumbers> parse_card_numbers(std::string_view list) {
    return parse_list<int>(list, number_separator, parse_card_number);
}

void append_card_number(std::string& list, int number) {
    append(list, number_separator, std::to_string(number));
}

// Compares whole entries as text, so 1 is not found in "12,7".
bool lists_card(std::string_view list, int number) {
    const std::string wanted = std::to_string(number);
    return std::ranges::count(runtime::split(list, ','), wanted) > 0;
}

std::string position_text(Vec2 position, char separator) {
    return runtime::number_text(position.x) + separator + runtime::number_text(position.y);
}

std::optional<Vec2> parse_position(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const auto x = runtime::parse_number(text.substr(0, at));
    const auto y = runtime::parse_number(text.substr(at + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

std::optional<Path> parse_path(std::string_view list) {
    return parse_list<Vec2>(list, entry_separator, [](std::string_view entry) { return parse_position(entry); });
}

void append_step(std::string& list, Vec2 place) {
    append(list, entry_separator, position_text(place));
}

std::optional<std::vector<BoardChoice>> parse_board_choices(std::string_view list) {
    return parse_list<BoardChoice>(list, entry_separator, parse_board_choice);
}

void append_board_choice(std::string& list, const BoardChoice& choice) {
    append(list, entry_separator, std::to_string(choice.card) + ',' + position_text(choice.zone));
}

}  // namespace kestrelan::rules
