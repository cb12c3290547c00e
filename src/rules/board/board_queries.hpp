// What the rules ask of the board: where the pieces stand, who leads, and who stands beside a path.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "rules/board/board.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::rules {

/// False while the board is still dropping in, and passes under the pieces.
bool board_is_ready(const runtime::World& world);

/// The zone of the place at this point.
board_piece_zone* place_zone_at(const runtime::World& world, Vec2 point);
/// The stat button that lies at this point once it has slid in, wherever it is now.
board_piece_zone* stat_zone_shown_at(const runtime::World& world, Vec2 point);

/// The number of the zone that the piece stands on; 0 off the board.
int distance_from_start(const player_piece& piece);
/// Never before the board is ready.
bool reached_goal(const player_piece& piece);

/// The highest zone on which a piece stands, of the pieces that `counts` picks.
board_piece_zone* leading_zone(const runtime::World& world,
                               const std::function<bool(const player_piece&)>& counts = nullptr);
/// The first place next to the leader that holds neither a piece, nor the start, nor the goal.
std::optional<Vec2> board_get_leader_free_pos(const runtime::World& world);

struct Bystander {
    const player_piece* piece = nullptr;
    const board_piece_zone* zone = nullptr;
};

/// The pieces on the places next to the path, each once for every step that it stands beside.
std::vector<Bystander> player_get_walked_steps(const runtime::World& world, const Path& path);

}  // namespace kestrelan::rules
