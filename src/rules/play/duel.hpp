// The stat duel between a played card and the one that lies on the table.
#pragma once

#include <optional>
#include <string_view>

#include "rules/play/table.hpp"

namespace kestrelan::rules {

/// Gives the card the stat zone that its player chose for it, if any.
void take_chosen_stat(card& played, const Play& play);

/// Compares the attacker's stat. The defender's own stat counts one more, and a tie goes to the attacker. There is no
/// duel unless both cards stand with one of the deck's stats.
std::optional<DuelOutcome> fight_duel(const card& attacker, const card& defender, std::string_view CardStats);

}  // namespace kestrelan::rules
