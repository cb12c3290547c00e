// The words of a card's function text that the rules act on; docs/keywords.md says what each one does.
#pragma once

#include <string_view>

namespace kestrelan::rules {

/// Found by substring, so a keyword also acts wherever it stands inside a longer one.
using Keyword = std::string_view;

namespace keyword {

// Also found inside add_step_if_walk, rule_add_step_next_card, rule_cloudy_add_step,
// rule_next_card_trap_add_step and rule_next_turn_add_step, so a plain search for it hits cards
// with any of these. It is not found in other_in_trap_add_force_step, where another word stands in
// between. The text comes from the function column of a deck file, so a keyword respelled here no
// longer matches decks that hold the old word.
inline constexpr Keyword add_step = "add_step";
inline constexpr Keyword add_step_if_walk = "add_step_if_walk";
// Also found inside buff_anti_remove_turn, so a search for it hits cards with either keyword.
inline constexpr Keyword anti_remove_turn = "anti_remove_turn";
inline constexpr Keyword anti_weather_card = "anti_weather_card";
inline constexpr Keyword buff_anti_remove_turn = "buff_anti_remove_turn";
inline constexpr Keyword choose_board_piece_to_set_trap = "choose_board_piece_to_set_trap";
inline constexpr Keyword choose_board_piece_to_skip_player_turn = "choose_board_piece_to_skip_player_turn";
// The function text of a new CardRecord, so a card added without further changes carries this
// keyword.
inline constexpr Keyword choose_stats_number = "choose_stats_number";
inline constexpr Keyword dont_save_traps = "dont_save_traps";
inline constexpr Keyword if_walk_more_skip_next_turn = "if_walk_more_skip_next_turn";
inline constexpr Keyword leader_force_max_steps_until_passed = "leader_force_max_steps_until_passed";
inline constexpr Keyword only_step_if_walk = "only_step_if_walk";
inline constexpr Keyword other_in_trap_add_force_step = "other_in_trap_add_force_step";
inline constexpr Keyword other_reduce_step_all_cards = "other_reduce_step_all_cards";
inline constexpr Keyword other_reduce_turn = "other_reduce_turn";
inline constexpr Keyword pass_player_reduce_turn = "pass_player_reduce_turn";
inline constexpr Keyword player_move_skip_next_turn = "player_move_skip_next_turn";
// Also found inside other_reduce_step_all_cards, reduce_step_next_card and
// rule_next_turn_reduce_step. The keywords that end in reduce_turn do not contain it.
inline constexpr Keyword reduce_step = "reduce_step";
inline constexpr Keyword reduce_step_next_card = "reduce_step_next_card";
inline constexpr Keyword remove_hats = "remove_hats";
inline constexpr Keyword remove_if_fall_in_trap = "remove_if_fall_in_trap";
inline constexpr Keyword remove_weather = "remove_weather";
inline constexpr Keyword rule_add_step_next_card = "rule_add_step_next_card";
inline constexpr Keyword rule_anti_trap_in_next_turn = "rule_anti_trap_in_next_turn";
inline constexpr Keyword rule_anti_trap_until_next_turn = "rule_anti_trap_until_next_turn";
inline constexpr Keyword rule_cant_play_walk_next_turn = "rule_cant_play_walk_next_turn";
inline constexpr Keyword rule_cloudy_add_step = "rule_cloudy_add_step";
inline constexpr Keyword rule_generate_other_steps = "rule_generate_other_steps";
inline constexpr Keyword rule_last_player_walk_extra_step = "rule_last_player_walk_extra_step";
inline constexpr Keyword rule_next_card_trap_add_step = "rule_next_card_trap_add_step";
inline constexpr Keyword rule_next_turn_add_step = "rule_next_turn_add_step";
inline constexpr Keyword rule_next_turn_reduce_step = "rule_next_turn_reduce_step";
inline constexpr Keyword rule_place_all_cards = "rule_place_all_cards";
inline constexpr Keyword rule_place_extra_card = "rule_place_extra_card";
inline constexpr Keyword rule_use_other_player_place = "rule_use_other_player_place";
inline constexpr Keyword rules_dont_apply = "rules_dont_apply";
inline constexpr Keyword state_cloudy = "state_cloudy";
inline constexpr Keyword tophat_card = "tophat_card";
inline constexpr Keyword wait_2_turn_move_to_leader = "wait_2_turn_move_to_leader";

}  // namespace keyword

/// A card of any other type gives its steps and goes back into the deck.
namespace card_types {

inline constexpr std::string_view Walk = "Walk";
inline constexpr std::string_view Trap = "Trap";
// The deck compares a record's whole type with this, case included, so a record of type "weather"
// is drawn like any ordinary card. A draw takes one copy of a weather record and passes over
// further weather until newWeatherCard is cleared, and weather in the piles does not count as a
// card to play.
inline constexpr std::string_view Weather = "Weather";
inline constexpr std::string_view Special = "Special";

}  // namespace card_types

}  // namespace kestrelan::rules
