/*
 * Puts two text boxes in a room and checks the placeholder, the size and the type of keyboard that
 * a press asks for.
 */
#include "toolbox/spare_fields.hpp"

#include "room.hpp"

namespace kestrelan::toolbox {
namespace {

using SpareFields = InRoom;

TEST_F(SpareFields, TextBoxShowsItsPlaceholderAndAsksForItsKeyboard) {
    world.create<input_desc_box0>({.at = {600, 0}});
    auto& email = world.create<textbox_email_box0>({});
    run();
    EXPECT_TRUE(device.shows("Describe work"));
    EXPECT_THAT(email.size(), sim::IsAt(470.72, 543.04));

    device.press("Email Address");
    // The keyboard is expected within two frames.
    run(2);
    ASSERT_TRUE(device.controls().keyboard);
    EXPECT_EQ(int(device.controls().keyboard->type), 7);
}

}  // namespace
}  // namespace kestrelan::toolbox
