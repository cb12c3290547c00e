// The geometry of the game room, and its controls.
#include <map>

#include "app/rooms/board_map.hpp"
#include "client/table/places.hpp"
#include "rules/board/board_queries.hpp"
#include "table.hpp"

namespace kestrelan::client {
namespace {

using rules::board_piece;
using rules::board_piece_zone;
using testing::Each;
using testing::IsEmpty;
using testing::SizeIs;

const Rect screen = Rect::at({}, frame_size);

// The whole rectangle must lie within the frame; touching an edge still counts as inside.
MATCHER(OnScreen, "") {
    return arg.x >= 0 && arg.y >= 0 && arg.right() <= screen.right() && arg.bottom() <= screen.bottom();
}

/// How many steps each place lies from the start, for a piece that can't enter `blocked`.
std::map<const board_piece*, int> distances(const runtime::World& world, const board_piece* blocked = nullptr) {
    // A breadth-first search from the first place, where places are neighbours if their shapes
    // meet. The first number a place gets is thus its shortest distance. Places that can be
    // reached only through `blocked` are missing from the result. The start is entered unchecked,
    // so it can't be the blocked one.
    std::vector<const board_piece*> reached{world.first<board_piece>()};
    std::map<const board_piece*, int> steps{{reached.front(), 0}};
    // Goes by index because `reached` grows inside the loop, and `push_back` may move its
    // elements.
    for (std::size_t next = 0; next < reached.size(); ++next) {
        for (const board_piece& place : world.all<board_piece>()) {
            if (&place == blocked || steps.contains(&place) || !place.meets(*reached[next])) continue;
            steps[&place] = steps[reached[next]] + 1;
            reached.push_back(&place);
        }
    }
    return steps;
}

class GameRoom : public Table {};
// Adds nothing to `Table`; its own name puts the test that needs the real art into a separate
// suite, which a test filter can select or leave out.
class RealGameRoom : public Table {};

TEST_F(RealGameRoom, TheTableIsOpaqueWhereverTheMeadowIsLeftOut) {
    sit_down(equal_walks(1));
    runtime::World& world = joiner().world();
    const auto* table = world.all(Kind::decoration).find([&](const runtime::Object& object) {
        return object.sprite.texture == world.canvas().sprite(SpriteId::table).texture;
    });
    // From room coordinates to those of the table's picture: a covered area that began at the
    // table's own position would now begin at 0, 0.
    const Rect covered = world.scenery().covered.moved(-table->position());

    sim::Device device;
    sim::RealScreen real(device);
    runtime::World studio(real);
    // The pixels come from a second world on a real screen, apart from the match, which only
    // supplies the covered area.
    const Image art = studio.canvas().pixels(studio.canvas().sprite(SpriteId::table));
    // One pixel below full alpha would let the gap in the meadow show through. The assertion stops
    // at the first, so a bad picture doesn't report thousands.
    for (int y = int(covered.y); y < covered.bottom(); ++y) {
        for (int x = int(covered.x); x < covered.right(); ++x) ASSERT_EQ(art.at(x, y).alpha, 255) << x << ", " << y;
    }
}

TEST_F(GameRoom, ZoneNumbersGrowAlongARoadThatNoPieceCanBlock) {
    sit_down(equal_walks(1));
    match->run(60);
    const runtime::World& world = joiner().world();
    const int places = world.all<board_piece>().count();
    ASSERT_GE(places, 24);

    const auto steps = distances(world);
    // The first zone is 11 and each next one is one higher, so 24 places would end at 34.
    int number = 10;
    int distance = 0;
    for (const board_piece& place : world.all<board_piece>()) {
        EXPECT_EQ(place.myzone->AwayFromStart, ++number);
        // `std::exchange` hands back the previous place's distance while storing this one's.
        // Distances of 0, 1, 1, 2 pass, as equal neighbours are allowed, but a step back towards
        // the start fails.
        EXPECT_GE(steps.at(&place), std::exchange(distance, steps.at(&place)));
        if (distance > 0) {
            // With one place blocked, all the others must still be reachable: of 24 places, 23.
            // The start is left out, since the search begins there.
            EXPECT_THAT(distances(world, &place), SizeIs(places - 1));
        }
        for (const board_piece& other : world.all<board_piece>()) {
            const bool same = &other == &place;
            // Also runs for a zone against itself, which `meets` must not report.
            EXPECT_FALSE(place.myzone->meets(*other.myzone));
            // A piece standing on a place touches that place's zone and no other, so its position
            // gives exactly one zone number.
            EXPECT_EQ(piece(joiner()).meets_at(place.position(), *other.myzone), same);
        }
    }
    // `number` now holds the last zone's number, so the stop must lie in the zone furthest along.
    EXPECT_EQ(rules::place_zone_at(world, spot(world, Kind::board_stop))->AwayFromStart, number);
    for (const auto& each : world.all<rules::player_piece>())
        EXPECT_EQ(each.position(), spot(world, Kind::board_start));
}

TEST_F(GameRoom, BothNearViewsShowTheWholeDuel) {
    sit_down(equal_cards({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}, "1,2,3,4,5,6,7,8,9,10"));
    pick(host(), "A 1");
    await(joiner(), rules::Status::SelectCard);
    match->run(180);

    // The first pass checks the view that the duel opens with, the second the one that "Your
    // cards" switches to. The press at the end of the second pass has no check of its own.
    for (int view = 0; view < 2; ++view) {
        EXPECT_THAT(joiner().sees(SpriteId::stat_zone), testing::AllOf(SizeIs(10), Each(OnScreen())));
        EXPECT_THAT(joiner().sees(SpriteId::card), testing::AllOf(SizeIs(3), Each(OnScreen())));
        press(joiner(), "Your cards");
    }
    joiner().device.press("J 10");
    await([&] { return joiner().sees(SpriteId::card_plaque).size() == 2; });
    EXPECT_THAT(joiner().sees(SpriteId::card_plaque), Each(OnScreen()));
}

TEST_F(GameRoom, OnlyTheOwnHandShowsItsStats) {
    sit_down(equal_cards({"Speed", "Size"}, "3,4"));
    pick(host(), "Size 4");
    await(joiner(), rules::Status::SelectCard);
    match->run(60);

    for (Player* player : {&host(), &joiner()}) {
        std::vector<Rect> bare = player->sees(SpriteId::card_panel);
        ASSERT_THAT(bare, SizeIs(3));
        // A cover has exactly the rectangle of the panel it hides, so erasing equal rectangles
        // leaves only the open cards: one of the three.
        for (const Rect& cover : player->sees(SpriteId::card_cover)) std::erase(bare, cover);
        ASSERT_THAT(bare, SizeIs(1));
        // The rectangle is in screen coordinates and has to be taken back to the room before it
        // can be compared with a place.
        EXPECT_EQ(player->world().view().to_room(bare.front().centre()).x, spot(player->world(), Kind::card_place).x);
    }
}

TEST_F(GameRoom, CameraButtonsFrameTheirViewsAndStayWhereTheyAre) {
    sit_down(equal_walks(1));
    runtime::World& world = host().world();
    const Vec2 start = spot(world, Kind::board_start);
    const Vec2 second_place = app::board_places()[2];
    press(host(), "Show board");
    click(host(), second_place);
    await(joiner(), rules::Status::WalkSteps);

    const auto controls = [&] {
        std::vector<Vec2> centres;
        for (const char* caption : {"Your cards", "Players", "Show board", "End Turn", "Current_Status="}) {
            const Vec2 centre = host().device.screen().find_text(caption)->box.centre();
            // Rounded to eighths, so that tiny float errors between views don't count as movement.
            // The 0.1 keeps centres off the tie: 10.0625 gives 80.5, which noise could round to 80
            // or 81, but 80.6 stays at 81.
            centres.push_back({std::round(centre.x * 8 + 0.1), std::round(centre.y * 8 + 0.1)});
        }
        return centres;
    };
    const std::vector<Vec2> at_first = controls();
    // "Players" comes three times running because it alternates between the pieces: the host's,
    // which has walked to `second_place`, then the joiner's, still at the start, then the host's
    // again.
    const std::pair<const char*, Rect> views[] = {
        {"Your cards", Rect::around(spot(world, Kind::card_place) + Vec2{700, 0}, frame_size * 1.5)},
        {"Players", Rect::around(second_place, frame_size * 1.5)},
        {"Players", Rect::around(start, frame_size * 1.5)},
        {"Players", Rect::around(second_place, frame_size * 1.5)},
        {"Show board", Rect::at({}, world.room_size())},
    };
    for (const auto& [button, view] : views) {
        press(host(), button);
        EXPECT_EQ(Rect(world.view()), view) << button;
        EXPECT_EQ(controls(), at_first) << button;
    }

    // "Show board" has left the view at x 0. Dragging to the right pulls the room along, so the
    // view moves left to negative x and shows what lies outside the room. The two frames let the
    // press register before the pointer moves.
    host().device.controls().press({300, 400});
    match->run(2);
    host().device.controls().move({900, 400});
    match->run(30);
    EXPECT_LT(world.view().x, -1000);
    EXPECT_EQ(controls(), at_first);
    EXPECT_THAT(host().sees(SpriteId::stat_zone), IsEmpty()) << "those that wait outside the room";
}

TEST_F(GameRoom, TheHandOfTheCurrentPlayerGlows) {
    sit_down(equal_cards({"Speed"}, "3"));
    match->run(30);
    // The host has the first turn. Each device draws its own hand on the left, so the same glow is
    // left of the centre on the host and right of it on the joiner.
    for (const SpriteId glow : {SpriteId::card_glow, SpriteId::pile_glow}) {
        EXPECT_LT(host().sees(glow).at(0).x, screen.centre().x);
        EXPECT_GT(joiner().sees(glow).at(0).x, screen.centre().x);
    }
    EXPECT_TRUE(host().shows("Current_Status=SelectCard Server_Status=SelectCard1"));
}

}  // namespace
}  // namespace kestrelan::client
