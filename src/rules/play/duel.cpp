/*
 * Settles a duel over one numeric stat. A card's choice is held as the stat zone it stands in:
 * take_chosen_stat sets that zone from the play, and fight_duel turns the zones of both cards back
 * into positions in their stat lists. fight_duel changes neither card, so the caller must act on
 * the outcome it returns.
 */
#include "rules/play/duel.hpp"

#include <fmt/format.h>

#include "rules/board/board_queries.hpp"
#include "rules/cards/stats.hpp"
#include "runtime/text.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

/// Counted from 0.
std::optional<std::size_t> chosen_stat(const card& holder, std::size_t stat_count) {
    if (!holder.AffectPlayersInZone) return std::nullopt;
    // Zones count from 1, so zone 1 gives index 0. Zone 0 would give -1, which turns into a huge
    // unsigned number and fails the range test below.
    const auto index = std::size_t(holder.AffectPlayersInZone->AwayFromStart - 1);
    return index < stat_count ? std::optional(index) : std::nullopt;
}

/// Rounded to the value's own decimals: in binary 0.14 + 1 exceeds 1.14, which would show, and cost the attacker a tie.
double one_more(double value) {
    const std::string text = runtime::number_text(value);
    // For 0.14 the point is at 1 and the length is 4, which leaves 2 decimals, so the sum is read
    // back from "1.14". A whole number has no point and gets no decimals.
    const std::size_t point = text.find('.');
    const std::size_t decimals = point == text.npos ? 0 : text.size() - point - 1;
    return runtime::parse_number(fmt::format("{:.{}f}", value + 1, decimals)).value();
}

}  // namespace

void take_chosen_stat(card& played, const Play& play) {
    const auto chosen = play.zone_chosen_for(played);
    // Without a choice the card keeps whatever zone it already had.
    if (!chosen) return;
    played.AffectPlayersInZone = stat_zone_shown_at(played.world(), *chosen);
    played.AffectPlayersInZoneData = position_text(*chosen);
    played.publish();
}

std::optional<DuelOutcome> fight_duel(const card& attacker, const card& defender, std::string_view CardStats) {
    const std::vector<Stat> attacking = stats_of(CardStats, attacker.CardDesc_data);
    const std::vector<Stat> defending = stats_of(CardStats, defender.CardDesc_data);
    const auto stat = chosen_stat(attacker, attacking.size());
    const auto defenders_stat = chosen_stat(defender, defending.size());
    if (!stat || !defenders_stat) return std::nullopt;

    const double attack = attacking[*stat].value;
    const double defence = stat == defenders_stat ? one_more(defending[*stat].value) : defending[*stat].value;
    attacker.world().log("=============================== Existing: " + runtime::number_text(defence) + " <> My " +
                         runtime::number_text(attack));
    // With 5 against 5 the attacker wins. Had the defender chosen the same stat, its 5 would count
    // as 6 and the defender would win.
    const card& winner = defence <= attack ? attacker : defender;
    return DuelOutcome{winner.parent_player_number, attacking[*stat].name, attack, defence};
}

}  // namespace kestrelan::rules
