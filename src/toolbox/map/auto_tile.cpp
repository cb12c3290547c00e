#include "toolbox/map/auto_tile.hpp"

#include <algorithm>
#include <array>

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

// The neighbours as bits: up, right, down, left, and the corners between them.
constexpr unsigned U = 1, R = 2, D = 4, L = 8, UR = 16, DR = 32, DL = 64, UL = 128;
constexpr unsigned sides = U | R | D | L;

struct Neighbour {
    unsigned bit;
    Vec2 way;
    unsigned needs = 0;  // A corner counts only between two filled sides, so the sides come first.
};

constexpr Neighbour neighbours[] = {
    {U, {0, -1}},         {R, {1, 0}},         {D, {0, 1}},          {L, {-1, 0}},
    {UR, {1, -1}, U | R}, {DR, {1, 1}, D | R}, {DL, {-1, 1}, D | L}, {UL, {-1, -1}, U | L},
};

// What each tile of the set joins up with, in the set's order.
// clang-format off
constexpr std::array<unsigned, 47> tiles = {
    /*  0 */ U, R, D, L,
    /*  4 */ U|R, R|D, D|L, U|L,
    /*  8 */ U|R|UR, R|D|DR, D|L|DL, U|L|UL,
    /* 12 */ U|R|D, R|D|L, U|D|L, U|R|L,
    /* 16 */ U|R|D|UR, U|R|D|DR, U|R|D|UR|DR,
    /* 19 */ R|D|L|DR, R|D|L|DL, R|D|L|DR|DL,
    /* 22 */ U|D|L|DL, U|D|L|UL, U|D|L|DL|UL,
    /* 25 */ U|R|L|UR, U|R|L|UL, U|R|L|UR|UL,
    /* 28 */ sides,
    /* 29 */ sides|UR, sides|DR, sides|DL, sides|UL,
    /* 33 */ sides|UR|DR, sides|DR|DL, sides|DL|UL, sides|UR|UL,
    /* 37 */ sides|UR|DL, sides|DR|UL,
    /* 39 */ sides|UR|DR|DL, sides|UR|DR|UL, sides|UR|DL|UL, sides|DR|DL|UL,
    /* 43 */ sides|UR|DR|DL|UL,
    /* 44 */ 0, U|D, R|L,
};
// clang-format on

bool beyond_edge(double way, double spot, double room_extent) {
    return (way < 0 && spot < 0) || (way > 0 && spot > room_extent);
}

bool is_filled(const runtime::Object& block, Vec2 way) {
    const Vec2 spot = block.position() + way * block.size().x;
    const Vec2 room = block.world().room_size();
    if (beyond_edge(way.x, spot.x, room.x) || beyond_edge(way.y, spot.y, room.y)) return true;

    const auto is_there = [&](const runtime::Object& other) { return &other != &block && block.meets_at(spot, other); };
    return block.world().all(block.kind()).find(is_there) != nullptr;
}

}  // namespace

int auto_tile(const runtime::Object& block) {
    unsigned filled = 0;
    for (const Neighbour& neighbour : neighbours) {
        if ((filled & neighbour.needs) == neighbour.needs && is_filled(block, neighbour.way)) filled |= neighbour.bit;
    }
    return int(std::ranges::find(tiles, filled) - tiles.begin());
}

}  // namespace kestrelan::toolbox
