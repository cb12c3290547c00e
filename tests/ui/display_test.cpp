/*
 * Runs the view and display objects on a simulated phone and on a desktop, and checks how the
 * picture is stretched and where listed objects end up. Turning the phone changes just what the
 * system reports, and the objects must notice it in later frames. The tile cache is judged by the
 * kinds of draw calls in each frame.
 */
#include "sim/matchers.hpp"
#include "sim/stage.hpp"
#include "ui/view/auto_resize.hpp"
#include "ui/view/tile_draw.hpp"
#include "ui/view/view_move.hpp"
#include "window_stage.hpp"

namespace kestrelan::ui {
namespace {

using runtime::Object;
using sim::IsAt;

struct OnPhone : testing::Test, sim::Stage {
    OnPhone() : Stage({.system = platform::SystemType::ios, .display_size = {801, 480}}) {
        // Entering this room creates its camera, which then has charge of the view.
        world.define_room(Room::zelt_rom_demo,
                          {.size = {5000, 5000}, .populate = [this] { world.create<create_camera>({}); }});
        world.start(Room::rm_main_menu);
    }

    void turn_upright() { device.system().current_display = {{480, 801}, {480, 801}, platform::Orientation::portrait}; }
};

TEST_F(OnPhone, PictureIsStretchedOverTheDisplayAndFollowsATurnOneFrameLater) {
    world.create<Auto_Resize_Scale>({});
    run();
    // The odd width of 801 becomes 802.
    EXPECT_EQ(device.screen().stretched_to(), (Vec2{802, 480}));
    EXPECT_FALSE(device.system().power_saving);
    EXPECT_FALSE(device.controls().double_tap_emulation);
    EXPECT_EQ(device.screen().cache_flushes(), 1);

    turn_upright();
    run();
    EXPECT_EQ(device.screen().stretched_to(), (Vec2{802, 480}));
    run(5);
    EXPECT_EQ(device.screen().stretched_to(), (Vec2{480, 802}));
    // Once at the start and once for the turn, not in every frame.
    EXPECT_EQ(device.system().times_logged("Game did a Resize."), 2);
}

TEST_F(OnPhone, TurningInTheGameRoomLeavesTheViewToTheCamera) {
    world.create<Auto_Resize>({});
    world.go_to(Room::zelt_rom_demo);
    run(2);
    turn_upright();
    run(3);
    EXPECT_EQ(device.screen().stretched_to(), (Vec2{480, 802}));
    // The display has been turned, but the view keeps its size.
    EXPECT_EQ(world.view().size(), frame_size);
}

TEST_F(OnPhone, ListedObjectsKeepTheirSpotInTheView) {
    Windows windows;
    auto& window = world.create<parent_Window>({}, windows, Kind::exit_menu);
    auto& plain = world.create<Object>({.at = {320, 360}});
    auto& part = world.create<Decoration>({.at = {320, 360}});
    part.LinkedMainObject = window;
    world.create<Auto_Resize>({},
                              PlacedObjects{.PlaceInPos = {plain}, .PlaceInPos_Win = {part}, .ScaleInPos = {plain}});
    run();

    // The view becomes twice as large and moves, so the spot (320, 360) goes to 100 + 2 * 320 =
    // 740 and 200 + 2 * 360 = 920.
    world.view() = {{100, 200, 2560, 1440}};
    run();
    EXPECT_THAT(plain.position(), IsAt(740, 920));
    EXPECT_THAT(plain.scale(), IsAt(2, 2));
    EXPECT_THAT(part.position(), IsAt(320, 360)) << "its window is not ready";

    window.Window_MainReady();
    run();
    EXPECT_THAT(part.position(), IsAt(740, 920));
    // It was listed for its place but not for its scale.
    EXPECT_THAT(part.scale(), IsAt(1, 1));
}

TEST(OnDesktop, AutoResizeLeavesThePictureAlone) {
    sim::Stage stage;
    stage.world.start();
    // On a desktop the object is already gone when create returns.
    EXPECT_FALSE(stage.world.create<Auto_Resize>({}).alive());
    stage.run();
    EXPECT_EQ(stage.device.screen().frames_shown(), 1);
    EXPECT_FALSE(stage.device.screen().stretched_to());
}

TEST(TileCache, DrawsOnePictureForAllLayersButTheIgnoredOneAndRebuildsItWhenLost) {
    sim::Stage stage;
    const Rect part{0, 0, 32, 32};
    // Three depths, of which one is left out of the cache and drawn as a tile.
    const std::vector<runtime::Tile> tiles{{SpriteId::background, part, {0, 0}, 10},
                                           {SpriteId::background, part, {64, 0}, 100},
                                           {SpriteId::plate, part, {128, 0}, 0}};
    stage.world.define_room(Room::rm_Ulv_Intro, {.scenery = {.tiles = tiles}});
    stage.world.start();
    auto& cache = stage.world.create<tile_draw>({});
    const auto next_frame = [&] {
        stage.run();
        std::vector<sim::Drawn::Type> types;
        for (const sim::Drawn& drawn : stage.device.screen().drawn()) types.push_back(drawn.type);
        return types;
    };

    using enum sim::Drawn::Type;
    for (int build = 0; build < 2; ++build) {
        // The first frame shows the left-out tile alone. From the next one on, the cached picture
        // is drawn before it.
        EXPECT_EQ(next_frame(), std::vector{art});
        EXPECT_EQ(next_frame(), (std::vector{surface, art}));
        // Loses the cached picture, so the second round must go through the same two frames again.
        stage.device.screen().reset_display();
    }
    // The greatest depth among the tiles.
    EXPECT_EQ(cache.depth, 100);
}

}  // namespace
}  // namespace kestrelan::ui
