/*
 * Answers questions about the board by testing points and boxes against the zones. A zone with a
 * `MyParent` belongs to a place and one without is a stat button, which keeps the two lookups
 * apart. From a zone the way leads to its place, from there to the neighbouring places, and back
 * to their zones to see who stands there.
 */
#include "rules/board/board_queries.hpp"

#include "runtime/world.hpp"
#include "ui/queries.hpp"

namespace kestrelan::rules {
namespace {

template <class T>
bool meets_any(const runtime::Object& object) {
    return object.world().all<T>().find([&](const T& other) { return object.meets(other); });
}

// Needs a zone that has a place; those from `place_zone_at` and `leading_zone` do.
std::vector<board_piece*> neighbours_of(const board_piece_zone& zone) {
    return ui::instance_place_multiple<board_piece>(*zone.MyParent, zone.MyParent->position());
}

bool is_free(const board_piece& place) {
    const runtime::World& world = place.world();
    world.log("Check board piece");
    // The zone is tested, not the place, whose box reaches into its neighbours. With places 320
    // apart, boxes 340 wide overlap by 20, while zones 300 wide leave a gap of 20.
    const bool has_piece = meets_any<player_piece>(*place.myzone);
    const bool has_goal = meets_any<board_stop>(*place.myzone);
    const bool has_start = meets_any<board_start>(*place.myzone);
    if (has_piece) world.log("Meet Player Piece");
    if (has_goal) world.log("Meet Goal");
    if (has_start) world.log("Meet Start");

    const bool free = !has_piece && !has_goal && !has_start;
    world.log(free ? "is ok?:1" : "is ok?:0");
    return free;
}

}  // namespace

bool board_is_ready(const runtime::World& world) {
    const auto* board = world.first<map_01>();
    // Without a board there is nothing to wait for.
    return !board || board->Window_Main_Is_Ready;
}

board_piece_zone* place_zone_at(const runtime::World& world, Vec2 point) {
    return world.all<board_piece_zone>().find(
        [&](const board_piece_zone& zone) { return zone.MyParent && zone.contains(point); });
}

board_piece_zone* stat_zone_shown_at(const runtime::World& world, Vec2 point) {
    return world.all<board_piece_zone>().find([&](const board_piece_zone& zone) {
        // Moves the point along with the zone: shown at x 1500 but parked at 2220, a point at 1510
        // is tested as 2230, still 10 to the right of the zone's position.
        return !zone.MyParent && zone.contains(point - zone.shown_position() + zone.position());
    });
}

int distance_from_start(const player_piece& piece) {
    const board_piece_zone* zone = place_zone_at(piece.world(), piece.position());
    return zone ? zone->AwayFromStart : 0;
}

bool reached_goal(const player_piece& piece) {
    return board_is_ready(piece.world()) && meets_any<board_stop>(piece);
}

board_piece_zone* leading_zone(const runtime::World& world, const std::function<bool(const player_piece&)>& counts) {
    board_piece_zone* leading = nullptr;
    for (const player_piece& piece : world.all<player_piece>()) {
        // An empty `counts` lets every piece count, and must not be called.
        if (counts && !counts(piece)) continue;
        board_piece_zone* zone = place_zone_at(world, piece.position());
        if (zone && (!leading || zone->AwayFromStart > leading->AwayFromStart)) leading = zone;
    }
    return leading;
}

std::optional<Vec2> board_get_leader_free_pos(const runtime::World& world) {
    const board_piece_zone* leading = leading_zone(world);
    if (!leading) return std::nullopt;
    for (const board_piece* place : neighbours_of(*leading)) {
        if (is_free(*place)) return place->position();
    }
    // Also empty when no piece stands on the board, as there is no leader then.
    return std::nullopt;
}

std::vector<Bystander> player_get_walked_steps(const runtime::World& world, const Path& path) {
    std::vector<Bystander> bystanders;
    for (const Vec2 step : path) {
        const board_piece_zone* stepped_on = place_zone_at(world, step);
        if (!stepped_on) continue;
        for (const board_piece* place : neighbours_of(*stepped_on)) {
            const board_piece_zone& zone = *place->myzone;
            for (const player_piece* piece : ui::instance_place_multiple<player_piece>(zone, zone.position())) {
                // The zone is the bystander's, not the one stepped on. Both pointers hold only
                // while those objects exist.
                bystanders.push_back({piece, &zone});
            }
        }
    }
    return bystanders;
}

}  // namespace kestrelan::rules
