// The texts in which a player's choices and the referee's lists travel. A `parse_` is empty for a malformed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"

namespace kestrelan::rules {

/// What a text holds from its reset until it has been chosen or computed; "" is a choice or a result of nothing.
inline constexpr std::string_view not_ready = "none";
/// The same for `AllowSteps`, and for `GotAntiTrapCard` and `RulesApply`.
inline constexpr int steps_not_ready = -1;
inline constexpr int flag_not_ready = -2;

/// A card in play is named by a number from 0 to this.
inline constexpr int highest_card_number = 30'000;
inline constexpr int no_card = -1;

/// "12,7".
using CardNumbers = std::vector<int>;
std::string card_numbers_text(const CardNumbers& numbers);
std::optional<CardNumbers> parse_card_numbers(std::string_view list);
void append_card_number(std::string& list, int number);
bool lists_card(std::string_view list, int number);

/// "640,360", or "640:360" in `AutoSetPosTo`.
inline constexpr char jump_separator = ':';
std::string position_text(Vec2 position, char separator = ',');
std::optional<Vec2> parse_position(std::string_view text, char separator = ',');

/// "640,360|700,360": the places stepped onto, in order.
using Path = std::vector<Vec2>;
std::optional<Path> parse_path(std::string_view list);
void append_step(std::string& list, Vec2 place);

/// "12,640,360|7,700,360": a zone for each card that asks for one.
struct BoardChoice {
    int card = no_card;
    Vec2 zone{};

    friend bool operator==(const BoardChoice&, const BoardChoice&) = default;
};
std::optional<std::vector<BoardChoice>> parse_board_choices(std::string_view list);
void append_board_choice(std::string& list, const BoardChoice& choice);

}  // namespace kestrelan::rules
