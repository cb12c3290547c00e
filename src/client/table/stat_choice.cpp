/*
 * Puts a chosen card's stats on numbered zones, slides these in, and takes a press on one of them
 * as the choice. The count of labelled zones ties the steps together: presenting sets it, a press
 * is accepted only up to it, and dismissing slides that many zones out and returns it to 0.
 */
#include "client/table/stat_choice.hpp"

#include <algorithm>

#include "rules/cards/keywords.hpp"
#include "rules/cards/stats.hpp"
#include "runtime/text.hpp"
#include "ui/palette.hpp"

namespace kestrelan::client {
namespace {

using rules::board_piece_zone;

board_piece_zone* stat_zone(const runtime::World& world, int number) {
    return world.all<board_piece_zone>().find(
        [&](const board_piece_zone& zone) { return !zone.MyParent && zone.AwayFromStart == number; });
}

}  // namespace

bool StatChoice::present(const Turn& turn, rules::card& card) {
    if (!card.has(rules::keyword::choose_stats_number)) return false;

    runtime::Random& random = turn.world.random();
    labelled_ = 0;
    for (const rules::Stat& stat : rules::stats_of(turn.referee.CardStats, card.CardDesc)) {
        board_piece_zone* zone = stat_zone(turn.world, labelled_ + 1);
        // Ending at the first missing number keeps the labelled zones gapless: with five stats and
        // four zones, the first four are shown.
        if (!zone) break;
        zone->MyText = stat.name + " # " + runtime::number_text(stat.value);
        zone->image_blend = colors::white;
        // The zones come in one after another: the first at once, the second after 0.1 to 0.2
        // seconds, the third after 0.2 to 0.4.
        slide(*zone, zone->org_x, {labelled_ * random.real(0.1, 0.2), random.real(0.5, 0.6)});
        ++labelled_;
    }
    return labelled_ > 0;
}

std::optional<Vec2> StatChoice::position_to_send(const board_piece_zone& zone) const {
    // After a dismissal the count is 0, so zones numbered from 1 are refused even while they are
    // still sliding out.
    if (zone.MyParent || zone.AwayFromStart > labelled_) return {};
    return zone.shown_position();
}

// On a slow link the zones stay for seconds after the press.
void StatChoice::mark_chosen(const board_piece_zone& chosen) const {
    for (const Slide& each : slides_) {
        if (each.zone && each.zone.get() != &chosen) each.zone->image_blend = ui::palette::dimmed;
    }
}

void StatChoice::dismiss_zones(runtime::World& world) {
    for (int number = 1; number <= labelled_; ++number) {
        if (board_piece_zone* zone = stat_zone(world, number)) slide(*zone, zone->parking_x(), brisk(world));
    }
    labelled_ = 0;
}

// A quick player picks a stat while later zones still wait to slide in, and those must then stay out.
void StatChoice::slide(board_piece_zone& zone, double to, Timing timing) {
    auto latest = std::ranges::find(slides_, &zone, [](const Slide& entry) { return entry.zone.get(); });
    // Inserting can move the vector's storage, so the iterator is taken afresh from the result.
    if (latest == slides_.end()) latest = slides_.insert(latest, {zone, {}});
    latest->tween.stop();
    latest->tween = zone.tween(zone.x, glide(zone.x, to, timing));
}

}  // namespace kestrelan::client
