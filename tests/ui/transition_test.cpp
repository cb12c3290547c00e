/*
 * Checks the change from one room to the next, first by counting rooms and objects, then by the
 * colours of single pixels. Both fixtures pass through a first room where the zoom window is
 * captured as a template, and go on to the main menu. A transition is still there after
 * half_second + 1 frames and gone one frame later, so the frame counts in the tests are exact.
 */
#include "ui/transition.hpp"

#include <gtest/gtest.h>

#include "sim/real_screen.hpp"
#include "sim/stage.hpp"
#include "ui/view/view_move.hpp"
#include "window_stage.hpp"

namespace kestrelan::ui {
namespace {

constexpr Color old_room = Color::rgb(0xff0000);
constexpr Color old_border = Color::rgb(0xffff00);
constexpr Color new_room = Color::rgb(0x0000ff);

struct TransitionTest : testing::Test, sim::Stage {
    TransitionTest() {
        // Has to be defined before the start, which enters the menu once. The count is therefore 1
        // when a test begins, and a restart makes it 2.
        world.define_room(Room::rm_main_menu, {.populate = [this] { ++menu_entries; }});
        ui.start([this] { ui.lay_out_zoom_window(); });
    }

    WindowStage ui{world};
    int menu_entries = 0;
};

TEST_F(TransitionTest, ChangesRoomAtOnceAndIsGoneAfterItsTimeHoweverOftenItIsAskedFor) {
    zoom_to_room(world, Room::rm_volume);
    for (int frame = 0; frame < half_second + 1; ++frame) {
        // Asks for another room in every frame. A running transition has to ignore this, or the
        // room would change again or a second zoom window would appear. The one window comes with
        // the second frame.
        zoom_to_room(world, Room::rm_lan_lobby);
        run();
        ASSERT_EQ(world.room(), Room::rm_volume);
        ASSERT_EQ(world.all(Kind::ulv_zoom_menu).count(), frame == 0 ? 0 : 1);
    }
    run();
    EXPECT_EQ(world.all().count(), 0);
}

TEST_F(TransitionTest, WithoutATargetRestartsTheRoom) {
    Ulv_intro_Goto_Room(world, {});
    run(half_second + 2);
    EXPECT_EQ(menu_entries, 2);
    EXPECT_EQ(world.all().count(), 0);
}

TEST_F(TransitionTest, EndsWhateverComesBetween) {
    const auto disturbances = std::to_array<runtime::Action>({
        [&] { world.go_to(Room::rm_edit_card); },
        [&] { device.screen().reset_display(); },
    });
    for (const runtime::Action& disturb : disturbances) {
        for (const int delay : {0, 1, 10}) {
            zoom_to_room(world, Room::rm_volume);
            run(delay);
            disturb();
            // Together with the frames before the disturbance this makes half_second + 2, the same
            // as for an undisturbed transition, so a disturbance may not prolong it either.
            run(half_second + 2 - delay);
            EXPECT_EQ(world.all().count(), 0) << delay;
        }
    }
    // With neither a window nor an animation to wait for, the transition still has to end.
    Ulv_intro_Goto_Room(world, {.room = Room::rm_volume, .zoom_window = std::nullopt, .animation = Animation::none});
    run(half_second + 2);
    EXPECT_EQ(world.all().count(), 0);
}

/// Leaves a red room with a yellow border of 100 for a blue one that is far larger than the screen.
struct TransitionPixels : testing::Test {
    struct RedMiddle final : runtime::Object {
        using Object::Object;
        // Leaves 100 free on each side, where the colour of the room's scenery shows as the
        // border.
        void draw(runtime::Canvas& canvas) override {
            canvas.fill_rect(Rect::at({}, frame_size).inset({100, 100}), {old_room});
        }
    };

    TransitionPixels() {
        world.define_room(Room::rm_main_menu,
                          {.scenery = {.color = old_border}, .populate = [this] { world.create<RedMiddle>({}); }});
        world.define_room(Room::zelt_rom_demo,
                          {.size = {6000, 4000}, .scenery = {.color = new_room}, .populate = [this] {
                               world.create<create_camera>({});
                               // The camera starts at the middle of the room, (3000, 2000), so
                               // this hole is seen 400 left of the screen's centre, at (240, 360).
                               world.create<ulv_remove_screen>({.at = {3000 - 400, 2000}});
                           }});
        ui.start([this] { ui.lay_out_zoom_window(); });
        zoom_to_room(world, Room::zelt_rom_demo);
    }

    Color seen_at(int x, int y) { return real.frame().at(x, y).color; }

    // The order of these members matters: each is built on one before it, and ui has to go first
    // because its destructor clears the world.
    sim::Device device;
    sim::RealScreen real{device};
    runtime::World world{real};
    WindowStage ui{world};
};

TEST_F(TransitionPixels, ZoomsIntoTheOldRoomWhileHolesShowTheNewOne) {
    ui.run(4);
    EXPECT_EQ(seen_at(50, 360), old_border);
    EXPECT_EQ(seen_at(900, 360), old_room);
    EXPECT_EQ(seen_at(640, 360), new_room) << "the zoom window's hole";
    EXPECT_EQ(seen_at(240, 360), new_room) << "a hole that stands in the room, seen through the camera";
    EXPECT_EQ(seen_at(220, 340), old_room) << "the corner of that hole's box, outside its diamond";

    ui.run(14);  // More than 100 are cropped now, and the hole is 200 or so wide.
    EXPECT_EQ(seen_at(2, 360), old_room);
    // This point is 60 from the centre and so inside the hole, which reaches about 100 to each
    // side; the next one is 260 away and still outside.
    EXPECT_EQ(seen_at(700, 360), new_room);
    EXPECT_EQ(seen_at(900, 360), old_room);

    ui.run(half_second + 1 - 18);  // Its last frame.
    EXPECT_TRUE(world.exists(Kind::ulv_goto_room));
    EXPECT_EQ(seen_at(0, 0), new_room);
    EXPECT_EQ(seen_at(1279, 719), new_room);
}

}  // namespace
}  // namespace kestrelan::ui
