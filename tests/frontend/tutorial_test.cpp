/*
 * Checks when the tutorial's bubbles appear, where they stand and which conditions select them.
 * Most tests play a whole game through the fixture and recognise a bubble by its yellow box or its
 * text, while the last two work on the conditions directly with simulated files. The count of
 * starts lies on the player's device, so how often a test has started the game decides whether it
 * meets the lessons of the first run.
 */
#include "frontend/tutorial/controller.hpp"
#include "players.hpp"
#include "runtime/ini.hpp"

namespace kestrelan::frontend {
namespace {

class Tutorial : public Players {
protected:
    static Text_add_controller& controller(Player& player) { return *player.world().first<Text_add_controller>(); }

    // Reads the saved file and not the running game, so it also proves that the count was written;
    // -1 means that there is no entry.
    static double games_started(Player& player) {
        return runtime::IniFile(player.device.files(), "Conditions.ini").number("Conditions", "Con_0", -1);
    }

    /// The yellow box of the bubble that shows, if one does.
    static std::optional<Rect> bubble(Player& player) {
        // The first box in pure yellow counts as the bubble, so nothing else in the tested views
        // may use that colour.
        for (const sim::Drawn& drawn : player.device.screen().drawn()) {
            if (drawn.paint.color == Color{255, 255, 0}) return drawn.box;
        }
        return std::nullopt;
    }

    text_point& point_with_bubble(Player& player, Vec2 at) {
        auto& point = player.world().create<text_point>({.at = at});
        // The empty condition matches any state, so the bubble doesn't depend on how often the
        // game was started.
        controller(player).Text_add(Kind::text_point, "take_image", "");
        controller(player).Text_Init_Dynamic(point, -5, false);
        run(1);
        return point;
    }

    // Both launches use one device, so the second finds the first one's count and the lessons stay
    // away.
    Player& second_run() { return launch(launch()); }
};

TEST_F(Tutorial, FiveBubblesLeadThroughTheFirstRunAndEachShowsOnce) {
    const std::pair<Kind, const char*> lessons[] = {{Kind::New_Server, "Welcome to Kestrelan!"},
                                                    {Kind::new_deck, "to build a deck"},
                                                    {Kind::deck_name, "Name your deck"},
                                                    {Kind::select_image, "Give the card a name"},
                                                    {Kind::take_photo, "Press here to get a picture"}};
    Player& player = launch();
    EXPECT_EQ(games_started(player), 1);

    for (const auto& [control, text] : lessons) {
        // After a press in the empty corner the lesson must be showing; the press on its own
        // control then has to remove it.
        player.device.controls().click({5, 5});
        run(2);
        ASSERT_TRUE(player.shows(text)) << text;
        const Rect box = bubble(player).value();
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= frame_size.x && box.bottom() <= frame_size.y) << text;

        click(player, control);
        EXPECT_FALSE(player.shows(text)) << text;
        // The next lesson's control, select_image, is reached by creating a card.
        if (control == Kind::deck_name) click(player, Kind::create_new_card);
    }
    // The way back leads through rooms whose lessons have been seen, so none may return.
    for (const Kind back :
         {Kind::go_back, Kind::save_back_to_edit_deck, Kind::back_to_new_server, Kind::back_to_menu}) {
        click(player, back);
        EXPECT_FALSE(bubble(player)) << name_of(player.room());
    }
}

TEST_F(Tutorial, RestartsAndLaterRunsShowNoBubblesAndCountUpToNine) {
    Player& player = launch();
    player.world().restart_game();
    // wait_for checks before it runs a frame, so without these two it could accept the menu from
    // before the restart.
    run(2);
    wait_for(player, Room::rm_main_menu);
    EXPECT_EQ(games_started(player), 2);
    EXPECT_FALSE(bubble(player));

    // Nine starts after the first two would make 11, but the count stops at 9 and so stays a
    // single digit for the patterns.
    for (int run = 0; run < 9; ++run) start(player);
    EXPECT_EQ(games_started(player), 9);
}

TEST_F(Tutorial, PressUnderAWindowLeavesTheBubble) {
    Player& player = launch();
    tap(player, Key::escape);
    // The window that Escape opened covers the menu, so this click must not count as a press on
    // the button.
    click(player, Kind::New_Server);
    press(player, "No");
    EXPECT_TRUE(player.shows("Welcome"));
}

TEST_F(Tutorial, PressWhileTheIntroZoomsIntoTheMenuLeavesTheBubble) {
    Player& player = new_player();
    start(player);
    // Unlike wait_for, this doesn't wait for the transition to end, because the first press has to
    // fall into it.
    run_until([&] { return player.room() == Room::rm_main_menu && player.world().exists(Kind::New_Server); });
    run(2);
    const runtime::Object& button = *player.world().first(Kind::New_Server);
    // The fixture's click would settle for 40 frames and outlast the zoom. The position is
    // converted at each press, as the view may have changed in between.
    const auto press_button = [&] {
        player.device.controls().click(player.world().view().to_screen()(button.bounds().centre()));
        run(1);
    };
    press_button();
    run(1);
    ASSERT_TRUE(player.world().exists(Kind::ulv_goto_room)) << "the press came too late to test anything";

    wait_for(player, Room::rm_main_menu);
    EXPECT_TRUE(player.shows("Welcome"));
    press_button();
    EXPECT_FALSE(bubble(player)) << "the zoom would show it";
    wait_for(player, Room::rm_new_server);
}

TEST_F(Tutorial, BubbleStandsAboveItsControlOrBelowItNearTheTopAndStaysInView) {
    Player& player = second_run();
    point_with_bubble(player, {100, 400});
    Rect box = bubble(player).value();
    EXPECT_EQ(box.x, 100);
    EXPECT_EQ(box.width, 1044);
    // The point lies at y 400, so the box ends 20 above it.
    EXPECT_EQ(box.bottom(), 380);

    player.device.controls().click({5, 5});
    run(2);
    EXPECT_FALSE(bubble(player));

    point_with_bubble(player, {1200, 30});
    box = bubble(player).value();
    // The box is held back at 1260 instead of starting at the point's x of 1200. Above y 30 there
    // is no room, so it stands 20 below, at 50.
    EXPECT_EQ(box.right(), 1260);
    EXPECT_EQ(box.y, 50);
}

TEST_F(Tutorial, ChangedConditionShowsTheEntryThatNowMatches) {
    Player& player = second_run();
    Text_add_controller& tutor = controller(player);
    std::vector<int> actions;
    // Two entries match a count of 4. The first of them has no text, which is why the last step
    // below expects no bubble although the third entry has one.
    tutor.Text_add(Kind::settings, "", "4");
    tutor.Text_add(Kind::settings, "take_image", "3", [&](int argument) { actions.push_back(argument); });
    tutor.Text_add(Kind::settings, "new_deck", "4");

    tutor.conditions.Text_cond_set("GameStarted", 3, /*quiet=*/false);
    run(1);
    EXPECT_FALSE(bubble(player));

    // Text_cond adds to the value: 3 becomes 2 here and 3 again with the next call, and that step
    // shows the entry for 3.
    tutor.conditions.Text_cond("GameStarted", -1);
    run(1);
    tutor.conditions.Text_cond("GameStarted", 1);
    run(1);
    EXPECT_TRUE(player.shows("get a picture"));
    EXPECT_THAT(actions, testing::ElementsAre(1));

    tutor.conditions.Text_cond("GameStarted", 1);
    run(1);
    EXPECT_FALSE(bubble(player));
}

TEST_F(Tutorial, StarEntryShowsAgainInEveryRoom) {
    Player& player = second_run();
    controller(player).Text_add(Kind::back_to_menu, "take_image", "*");
    // A single visit would also pass for an entry that shows once.
    for (int visit = 0; visit < 2; ++visit) {
        press(player, "Settings");
        EXPECT_TRUE(bubble(player));
        press(player, "Back");
    }
}

TEST(Conditions, PatternsMatchDigitByDigit) {
    sim::Files files;
    Conditions conditions(files);
    conditions.Text_add_condition("Saved", true);
    conditions.Text_add_condition("Passing", false);
    conditions.Text_cond("Saved", 1);
    conditions.Text_cond("Passing", 25);
    // 25 is capped at 9, and the digits stand in the order in which the conditions were added.
    ASSERT_EQ(conditions.evaluate(), "19");

    // A pattern is compared from the front and may be shorter than the digits, so "1" matches 19.
    // A star takes the place of one digit: "*1" fails on the 9, and "190" asks for a third digit
    // that isn't there.
    for (const char* pattern : {"", "*", "1", "1*", "*9", "19*"}) EXPECT_TRUE(conditions.Text_condition(pattern));
    for (const char* pattern : {"2", "18", "*1", "190"}) EXPECT_FALSE(conditions.Text_condition(pattern));
}

TEST(Conditions, ResetAndSetWriteTheirFiles) {
    sim::Files files;
    files.contents["Conditions.ini"] = "[Conditions]\nCon_0=5\nCon_1=7\n";
    Conditions conditions(files);
    conditions.Text_add_condition("Passing", false);
    conditions.Text_add_condition("Saved", true);
    // Only the condition added with true takes its value from the file: the first ignores the 5,
    // the second reads the 7.
    EXPECT_EQ(conditions.evaluate(), "07");
    conditions.Text_reset();
    EXPECT_EQ(runtime::IniFile(files, "Conditions.ini").number("Conditions", "Con_1", -1), 0);

    Text_set(files, 1, 2, 3);
    // The second call adds to the first: 1 + 1 = 2, 2 + 0 = 2 and 3 + 3 = 6.
    Text_set(files, 1, 0, 3);
    const runtime::IniFile tutorial(files, "Tutorial.ini");
    EXPECT_EQ(tutorial.number("Tutorial", "GameStarted", -1), 2);
    EXPECT_EQ(tutorial.number("Tutorial", "PlayedCollectedGame", -1), 2);
    EXPECT_EQ(tutorial.number("Tutorial", "ShowMapRoom", -1), 6);
}

}  // namespace
}  // namespace kestrelan::frontend
