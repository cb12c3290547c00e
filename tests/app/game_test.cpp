#include <gtest/gtest.h>

#include "runtime/text_field.hpp"
#include "support/match.hpp"
#include "support/menu_paths.hpp"
#include "ui/widgets/button.hpp"

namespace kestrelan::app {
namespace {

support::DeckPlan small_deck() {
    return support::deck({"Speed", "Size"}, {{"Hare", "9,2"}, {"Fox", "5,4"}, {"Mole", "1,1"}, {"Elk", "6,9"}});
}

struct OneGame : testing::Test {
    OneGame() { support::install_deck(device, small_deck()); }

    runtime::World& world() { return game.state().world; }

    void run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            game.frame();
            internet.advance();
        }
    }

    /// `lead_on` is one of the menu paths.
    void follow(bool (*lead_on)(sim::Device&, Game&)) {
        for (int frames = 0; !lead_on(device, game); ++frames) {
            ASSERT_LT(frames, 60 * steps_per_second);
            run(1);
        }
    }

    void expect_controls_apart_and_in_sight() {
        std::vector<const runtime::Object*> controls;
        for (const ui::Button& button : world().all<ui::Button>()) controls.push_back(&button);
        for (const runtime::TextField& field : world().all<runtime::TextField>()) controls.push_back(&field);
        EXPECT_FALSE(controls.empty());

        for (const runtime::Object* control : controls) {
            const Rect box = control->bounds();
            EXPECT_TRUE(world().view().contains(box.corner()) && world().view().contains(box.corner() + box.size()))
                << name_of(control->kind()) << " is cut off";
            for (const runtime::Object* other : controls) {
                EXPECT_FALSE(control->meets(*other))
                    << name_of(control->kind()) << " lies on " << name_of(other->kind());
            }
        }
    }

    sim::Internet internet;
    sim::Device device{{}, internet.join("192.168.1.2")};
    Game game{device};
};

TEST_F(OneGame, EveryScreenHasItsControlsApartAndInSightAndAnExitKey) {
    const std::pair<const char*, Room> tour[] = {
        {"Edit", Room::rm_deck_creator},       {"Edit", Room::rm_edit_card},
        {"Select image", Room::rm_take_photo}, {"Back", Room::rm_edit_card},
        {"Back", Room::rm_deck_creator},       {"Back", Room::rm_new_server},
        {"Back", Room::rm_main_menu},          {"Settings", Room::rm_volume},
        {"Back", Room::rm_main_menu},          {"Join Wifi Lan Server", Room::rm_lan_lobby},
        {"Back", Room::rm_main_menu},          {"Join Wifi Online Server", Room::rm_online_lobby},
        {"Back", Room::rm_main_menu},          {"New Game/Deck", Room::rm_new_server},
        {"Start Server", Room::zelt_rom_demo},
    };
    follow(support::head_for_new_game);
    run(steps_per_second);
    for (const auto& [caption, room] : tour) {
        SCOPED_TRACE(name_of(room));
        device.press(caption);
        run(steps_per_second);
        ASSERT_EQ(world().room(), room);
        EXPECT_EQ(world().all(Kind::exit_key).count(), 1);
        expect_controls_apart_and_in_sight();
    }
}

TEST_F(OneGame, ARestartWhileHostingBeginsAnewAndFreesThePort) {
    follow(support::head_for_hosting);
    run(steps_per_second);

    world().restart_game();
    run(1);
    EXPECT_TRUE(world().in_first_room());
    EXPECT_EQ(game.state().deck_selection.DeckFilename, "");

    follow(support::head_for_hosting);
    run(3 * steps_per_second);
    EXPECT_TRUE(device.shows("Speed"));
    EXPECT_TRUE(device.dialogs().messages.empty());
}

TEST(TwoGames, TheSeedDecidesAWholeMatchOnABadLink) {
    using namespace std::chrono_literals;
    const auto log_of = [](std::uint64_t seed) {
        const sim::Link link{.loss = 0.25, .duplication = 0.25, .delay = 250ms, .jitter = 100ms};
        support::Match match(small_deck(), {.seed = seed, .link = link});
        match.run_until_over();
        return match.joiner().device.system().log_lines;
    };
    const auto log = log_of(7);
    EXPECT_EQ(log_of(7), log);
    EXPECT_NE(log_of(8), log);
}

}  // namespace
}  // namespace kestrelan::app
