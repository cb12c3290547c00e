/*
 * Checks the board queries and the drawing of map pieces. The query tests set pieces straight on
 * places that lie 300 apart in one row, instead of playing turns, and then ask the world what it
 * finds. The drawing test needs no practice table and runs two tiles on a bare stage.
 */
#include <gmock/gmock.h>

#include "practice_table.hpp"
#include "rules/board/board_queries.hpp"

namespace kestrelan::rules {
namespace {

TEST(Zones, StatButtonsWaitBeyondTheNearerEdgeAndPlacesCountOnFromThem) {
    PracticeTable table;
    const board_piece_zone* left = stat_zone_shown_at(table.world(), stat_zone(1));
    const board_piece_zone* right = stat_zone_shown_at(table.world(), stat_zone(10));
    EXPECT_EQ(left->x, -left->size().x);
    EXPECT_EQ(right->x, 4000 + right->size().x);
    EXPECT_EQ(right->AwayFromStart, 10);
    EXPECT_EQ(place_zone_at(table.world(), place(0))->AwayFromStart, 11);
    EXPECT_EQ(stat_zone_shown_at(table.world(), place(0)), nullptr);
}

TEST(Leader, TheFreePlaceBesideItIsNeitherTakenNorTheStartNorTheGoal) {
    const struct {
        int first, second;
        std::optional<Vec2> free;
    } cases[] = {
        {2, 5, place(4)}, {5, 4, place(6)}, {1, 0, place(2)}, {goal_place - 1, goal_place - 2, {}}, {-5, -5, {}},
    };
    // One table serves each pair, since moving both pieces replaces the whole position. With
    // pieces on 5 and 4 the place behind the leader is taken, so the answer is the one ahead, 6.
    PracticeTable table;
    for (const auto& c : cases) {
        table.piece(1).move_to(place(c.first));
        table.piece(2).move_to(place(c.second));
        EXPECT_EQ(board_get_leader_free_pos(table.world()), c.free) << c.first << " and " << c.second;
    }
}

TEST(Path, APieceIsRecordedOnceForEachStepThatItStandsBeside) {
    PracticeTable table;
    table.piece(1).move_to(place(9));
    table.piece(2).move_to(place(2));
    const auto beside = player_get_walked_steps(table.world(), {place(1), place(2), place(3), place(4), {-9, -9}});
    ASSERT_EQ(beside.size(), 2u);
    EXPECT_EQ(beside[0].piece, &table.piece(2));
    // Places count on from the ten stat zones, so place 0 is 11 and place 2 is 13.
    EXPECT_EQ(beside[0].zone->AwayFromStart, 13);
}

TEST(MapPiece, IsDrawnWithoutBlendingAndOnlyInView) {
    struct Tile final : runtime::Object {
        explicit Tile(runtime::World& world) : Object(world, Kind::object, SpriteId::blank) {}
        void draw(runtime::Canvas& canvas) override { draw_map_piece(canvas, *this); }
    };
    sim::Stage stage;
    stage.world.start(Room::rm_main_menu);
    stage.world.create<Tile>({{-50, 0}});
    stage.world.create<Tile>({{-150, 0}});
    stage.run();
    ASSERT_EQ(stage.device.screen().drawn().size(), 1u);
    EXPECT_EQ(stage.device.screen().drawn()[0].paint.blend, Blend::none);
}

}  // namespace
}  // namespace kestrelan::rules
