/*
 * Checks the tile number chosen for an object from its eight neighbours against a second
 * reckoning, for all 256 neighbourhoods and then at the room's edges. Every pattern builds nine
 * blocks, asks for the tile and clears the room again.
 */
#include "toolbox/map/auto_tile.hpp"

#include <bitset>
#include <set>

#include "room.hpp"

namespace kestrelan::toolbox {
namespace {

struct Around {
    bool up, right, down, left, up_right, down_right, down_left, up_left;
};

/// By the rules of the tile set rather than by a list of its tiles.
int reckoned(Around a) {
    // A corner counts only if both sides next to it are filled: up_right without up changes
    // nothing.
    const int ur = a.up && a.right && a.up_right, dr = a.down && a.right && a.down_right;
    const int dl = a.down && a.left && a.down_left, ul = a.up && a.left && a.up_left;
    const int corners = ur + dr + dl + ul;
    // Variant 0 has a tile apart and the others follow on from first: tee(12, 16, 3) gives 18.
    const auto tee = [](int bare, int first, int variant) { return variant == 0 ? bare : first + variant - 1; };

    switch (a.up + a.right + a.down + a.left) {
        case 0: return 44;
        case 1: return a.right + 2 * a.down + 3 * a.left;
        case 2:
            if (a.up == a.down) return a.up ? 45 : 46;
            // Two sides that meet enclose one corner, so corners is 0 or 1 here: right and down
            // give 5, or 9 with down_right.
            return (a.right ? (a.up ? 4 : 5) : (a.down ? 6 : 7)) + 4 * corners;
        case 3:
            if (!a.left) return tee(12, 16, ur + 2 * dr);
            if (!a.up) return tee(13, 19, dr + 2 * dl);
            return !a.right ? tee(14, 22, dl + 2 * ul) : tee(15, 25, ur + 2 * ul);
    }
    switch (corners) {
        case 0: return 28;
        case 1: return 29 + dr + 2 * dl + 3 * ul;
        case 2:
            // Of two filled corners, ur and dl are equal just when the two lie opposite each
            // other.
            if (ur == dl) return ur ? 37 : 38;
            return dr ? (ur ? 33 : 34) : (dl ? 35 : 36);
        case 3: return !ul ? 39 : !dl ? 40 : !dr ? 41 : 42;
    }
    return 43;
}

using AutoTile = InRoom;

TEST_F(AutoTile, IsRightForEveryNeighbourhood) {
    // In the order of the fields of Around, since bit i of the pattern fills both.
    const Vec2 ways[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
    const Vec2 middle{500, 300};
    std::set<int> used;
    for (unsigned pattern = 0; pattern < 256; ++pattern) {
        const std::bitset<8> is(pattern);
        const runtime::Object& asker = block(middle, Kind::road);
        for (int i = 0; i < 8; ++i) block(middle + ways[i] * 100, is[i] ? Kind::road : Kind::level);

        EXPECT_EQ(auto_tile(asker), reckoned({is[0], is[1], is[2], is[3], is[4], is[5], is[6], is[7]})) << is;
        used.insert(auto_tile(asker));
        for (runtime::Object& object : world.all()) object.destroy();
        run();
    }
    // By number of filled sides: 1 + 4 + (2 + 4 * 2) + 4 * 4 + 16 = 47.
    EXPECT_EQ(used.size(), 47u);
}

TEST_F(AutoTile, RoomsEdgesCountAsFilled) {
    EXPECT_EQ(auto_tile(block({0, 0})), 11);
    EXPECT_EQ(auto_tile(block({1200, 650})), 9);
    EXPECT_EQ(auto_tile(block({600, 0})), 0);
}

}  // namespace
}  // namespace kestrelan::toolbox
