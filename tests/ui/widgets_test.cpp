/*
 * Checks how captions are fitted and drawn, how buttons answer the pointer, and which windows keep
 * input from buttons and fields. The fixture goes through the template room first, so each test
 * starts in the main menu with the game's kinds defined. Drawing is judged by what the simulated
 * screen recorded in the last frame, and input by what the widgets have counted or hold once some
 * frames have run.
 */
#include "sim/matchers.hpp"
#include "sim/stage.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/field.hpp"
#include "window_stage.hpp"

namespace kestrelan::ui {
namespace {

using sim::IsAt;

class Counter final : public Button {
public:
    Counter(runtime::World& world, std::string caption, ButtonStyle style = {}, Kind kind = Kind::object)
        : Button(world, kind, std::move(caption), style) {}

    int presses = 0;

private:
    // Counts instead of acting, so that a test can tell one press from none or from two.
    void pressed() override { ++presses; }
};

struct WidgetTest : testing::Test, sim::Stage {
    WidgetTest() {
        ui.start([this] { ui.lay_out_zoom_window(); });
    }

    /// How the text is drawn by a label of this size at (400, 400).
    sim::Drawn fitted(std::string text, Vec2 size, CaptionStyle style, double angle = 0) {
        auto& label = world.create<Label>({.at = {400, 400}, .size = size}, Kind::label, text, std::nullopt, style);
        label.image_angle = angle;
        run();
        // The frame is already recorded, so the label can go before its text is read. It must not
        // stay, or it would still be drawn during the next call.
        label.destroy();
        return device.screen().drawn().back();
    }

    void press(std::string_view caption) {
        device.press(caption);
        run(2);
    }

    WindowStage ui{world};
};

TEST_F(WidgetTest, CaptionFillsItsBoxAsFarAsItsStyleAllows) {
    const Vec2 text = world.canvas().measure(" Play ");
    // Twice the text's width and four times its height: a common scale must stop at the smaller,
    // 2, and only separate scales can reach 4. The measured text has a space on each side, and the
    // expected scales hold for that padded size.
    const Vec2 box = text * Vec2{2, 4};
    const auto scale_with = [&](CaptionStyle style) { return fitted("Play", box, style).box.size() / text; };

    EXPECT_THAT(scale_with({}), IsAt(2, 2));
    EXPECT_THAT(scale_with({.Text_Max_Scale = 1}), IsAt(1, 1));
    EXPECT_THAT(scale_with({.Text_allow_different_xyscale = true}), IsAt(2, 4));
    EXPECT_THAT(fitted("Play", box, {}).box.centre() - box / 2, IsAt(400, 400));
}

TEST_F(WidgetTest, CaptionTurnsWithItsObjectAboutItsAnchor) {
    // The quarter turn about (400, 400) takes the box's right end from 300 to the right to 300
    // above, so the text ends at y = 100 and its height of 20 now lies across.
    const Rect seen = fitted("Play", {300, 20}, {.Text_halign = Align::end, .Text_valign = Align::start}, 90).box;
    EXPECT_THAT(seen.corner(), IsAt(400, 100));
    EXPECT_NEAR(seen.width, 20, 1e-6);
}

TEST_F(WidgetTest, WrappedCaptionStaysInsideItsBox) {
    // The uneven step tries many widths, so that the lines break at different words. The small
    // tolerance is for rounding.
    for (double width = 90; width < 500; width += 7.3) {
        const Rect seen = fitted("Skip a turn and draw two cards", {width, 90}, {.Text_Auto_Wrap = true}).box;
        EXPECT_LE(seen.width, width + 1e-3) << width;
        EXPECT_LE(seen.height, 90 + 1e-3) << width;
    }
}

TEST_F(WidgetTest, ButtonsOfOneHeightHaveCaptionsOfOneSize) {
    world.create<Counter>({.at = {0, 0}, .size = Vec2{200, 68}}, "Back");
    world.create<Counter>({.at = {0, 100}, .size = Vec2{400, 68}}, "Start Server");
    run();
    // The boxes are 200 and 400 wide and the captions differ in length, so the shared height of 68
    // alone may decide the size.
    EXPECT_NEAR(device.screen().find_text("Back")->box.height, device.screen().find_text("Start")->box.height, 1e-6);
}

TEST_F(WidgetTest, ButtonLightsUpUnderThePointerAndSinksWhileHeld) {
    world.create<Counter>({.at = {100, 100}}, "Go");
    const auto lit = [&] {
        // Additive drawing is taken as the sign of the light, which is why there must be none
        // while the pointer is elsewhere.
        return std::ranges::any_of(device.screen().drawn(),
                                   [](auto& drawn) { return drawn.paint.blend == Blend::add; });
    };
    const auto caption_top = [&] { return device.screen().find_text("Go")->box.y; };
    run();
    const double at_rest = caption_top();
    EXPECT_FALSE(lit());

    device.controls().move({150, 120});
    run();
    EXPECT_TRUE(lit());
    device.controls().press({150, 120});
    run(3);
    // Larger y is further down. After the release the caption must be back at exactly its old
    // height, without drift.
    EXPECT_GT(caption_top(), at_rest);
    device.controls().release({150, 120});
    run();
    EXPECT_EQ(caption_top(), at_rest);
}

TEST_F(WidgetTest, EachGateKeepsPressesFromWhatLiesUnderAWindow) {
    auto& menu = world.create<Counter>({.at = {0, 0}}, "Menu");
    auto& confirm = world.create<Counter>({.at = {0, 100}}, "Confirm", ButtonStyle{.gate = Gate::exitmenu});
    auto& always = world.create<Counter>({.at = {0, 200}}, "Always", ButtonStyle{.gate = Gate::none});
    const auto answers_under = [&](Kind cover) {
        // A plain object with the kind of a window is enough, since the gates go by the kind that
        // is present. It is destroyed after the presses so that covers do not add up from call to
        // call.
        auto& window = world.create<runtime::Object>({}, cover);
        menu.presses = confirm.presses = always.presses = 0;
        run();
        for (const char* caption : {"Menu", "Confirm", "Always"}) press(caption);
        window.destroy();
        return std::array{menu.presses, confirm.presses, always.presses};
    };

    EXPECT_EQ(answers_under(Kind::card), (std::array{1, 1, 1}));
    // Here the gates differ: these windows shut the default one but leave the exitmenu gate open,
    // which of the kinds tried only the last two shut.
    for (const Kind kind : {Kind::remove_deck_menu, Kind::winner, Kind::loser}) {
        EXPECT_EQ(answers_under(kind), (std::array{0, 1, 1})) << name_of(kind);
    }
    EXPECT_EQ(answers_under(Kind::exit_menu), (std::array{0, 0, 1}));
    EXPECT_EQ(answers_under(Kind::ulv_goto_room), (std::array{0, 0, 1}));
}

TEST_F(WidgetTest, FieldTakesNoTypingUnderAWindowOrATransition) {
    auto& field = world.create<Field>({});
    const auto click_and_type = [&](std::string_view text) {
        click({50, 40});
        device.controls().type(text);
        run();
    };
    click_and_type("Ann");
    for (const Kind kind : {Kind::exit_menu, Kind::ulv_goto_room}) {
        auto& cover = world.create<runtime::Object>({}, kind);
        // If the letters came through, the field would hold "Annoyed".
        click_and_type("oyed");
        EXPECT_EQ(field.value(), "Ann") << name_of(kind);
        cover.destroy();
    }
}

}  // namespace
}  // namespace kestrelan::ui
