/*
 * Types, clicks and pastes into two text fields and a prompt, then checks their values, their
 * focus and what the screen shows. Scripted text goes to whichever field has the focus when a
 * frame handles it, so the tests of fields click one first, while a prompt takes typing without a
 * click.
 */
#include <gmock/gmock.h>

#include "runtime/text_prompt.hpp"
#include "sim/stage.hpp"

namespace kestrelan::runtime {
namespace {

struct TextFieldTest : testing::Test, sim::Stage {
    TextFieldTest() { world.start(); }

    // Well to the right of the middle and so beyond a short text, which puts the caret behind its
    // last character.
    void click_end_of(const TextField& field) { click(field.bounds().centre() + Vec2{230, 0}); }

    sim::Controls& controls = device.controls();
    TextField& name = world.create<TextField>({.at = {100, 100}});
    TextField& number = world.create<TextField>({.at = {100, 300}});
};

TEST_F(TextFieldTest, EditsWholeCharactersAtTheCaret) {
    name.placeholder = "Name";
    // Neither field has been clicked yet, so this text must reach no field.
    controls.type("ignored");
    click_end_of(name);
    EXPECT_TRUE(device.shows("Name"));

    controls.type("Räv #1");
    // Home and right put the caret behind the R, and delete takes the whole ä, though it is two
    // bytes long. End and two lefts lead to just before the #, where backspace takes the space:
    // "Rv#1", with the caret behind the v.
    for (const Key key : {Key::home, Key::right, Key::del, Key::end, Key::left, Key::left, Key::backspace}) {
        controls.tap(key);
    }
    controls.type("é");
    run(10);
    EXPECT_EQ(name.value(), "Rvé#1");
    EXPECT_TRUE(device.shows("Rvé#1"));
    EXPECT_FALSE(device.shows("Name"));
}

TEST_F(TextFieldTest, PastingObeysTheSameLimitsAsTyping) {
    name.refused = U",";
    name.max_length = 6;
    number.keyboard.type = platform::KeyboardOptions::Type::number;
    controls.clipboard_text = "-1,5\nkg or more";
    for (const TextField* field : {&name, &number}) {
        click_end_of(*field);
        controls.hold(Key::control);
        controls.tap(key_of('V'));
        controls.let_go(Key::control);
        run(3);
    }
    // The comma is refused and the line break dropped, and neither counts towards the six
    // characters. The number field has no such settings, but its keyboard type lets only the sign
    // and the digits through.
    EXPECT_EQ(name.value(), "-15kg ");
    EXPECT_EQ(number.value(), "-15");
}

TEST_F(TextFieldTest, OneFieldHasTheFocusAndTheKeyboardFollowsIt) {
    click_end_of(number);
    click_end_of(name);
    EXPECT_TRUE(name.focused() && !number.focused() && controls.keyboard);

    controls.type("a");
    // Tab hands the focus from the first field to the second, and the click beside both takes it
    // from either.
    controls.tap(Key::tab);
    controls.type("b");
    controls.click({1000, 600});
    run(4);
    EXPECT_EQ(name.value() + "|" + number.value(), "a|b");
    EXPECT_FALSE(name.focused() || number.focused() || controls.keyboard);
}

TEST_F(TextFieldTest, ALongTextScrollsInsideItsField) {
    click_end_of(name);
    controls.type(std::string(80, 'x') + "end");
    run();
    const sim::Drawn* shown = device.screen().find_text("xend");
    ASSERT_TRUE(shown);
    EXPECT_GT(shown->box.x, name.x);
    EXPECT_LT(shown->box.right(), name.bounds().right());
}

TEST_F(TextFieldTest, APromptAnswersOnceWithTheTextOrWithNone) {
    std::vector<std::optional<std::string>> answers;
    for (const Key key : {Key::enter, Key::escape}) {
        // The caret starts behind the given text, so "!" makes it "hi!". Escape answers with none
        // even though the text was edited.
        world.create<TextPrompt>({}, "Say:", "hi", [&](auto answer) { answers.push_back(answer); });
        controls.type("!");
        run();
        EXPECT_TRUE(device.shows("Say:"));
        controls.tap(key);
        run(3);
    }
    EXPECT_THAT(answers, testing::ElementsAre("hi!", std::nullopt));
    EXPECT_FALSE(world.exists<TextPrompt>());
}

}  // namespace
}  // namespace kestrelan::runtime
