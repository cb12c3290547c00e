#include <gmock/gmock.h>

#include <fstream>

#include "patience.hpp"
#include "platform/desktop/device.hpp"
#include "platform/desktop/file_dialog.hpp"
#include "platform/desktop/files.hpp"
#include "sim/scratch_folder.hpp"

namespace kestrelan::platform::desktop {
namespace {

using testing::HasSubstr;

/// Gives an environment variable a value for a while.
class Setting {
public:
    Setting(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~Setting() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

/// On a desktop whose only programs are those that the test writes.
struct FileDialogs : testing::Test {
    void install(const std::string& name, const std::string& script) {
        std::ofstream(folder / name) << "#!/bin/sh\ncd " << folder.path() << "\n" << script;
        std::filesystem::permissions(folder / name, std::filesystem::perms::owner_all);
    }

    std::optional<std::string> await_choice() {
        std::optional<std::string> choice;
        eventually([&] { return (choice = dialog.take_chosen_file()).has_value(); });
        return choice;
    }

    sim::ScratchFolder folder;
    std::unique_ptr<Files> files = make_files(folder.path());
    Setting path{"PATH", folder.path()};
    FileDialog dialog;
};

TEST_F(FileDialogs, TheGameGoesOnUntilThePlayerHasChosen) {
    install("zenity", "echo \"$@\" >>calls; until [ -e chosen ]; do :; done; echo '/my photos/$(a).png'");
    ASSERT_TRUE(dialog.choose_file("PNG|*.png|GIF|*.gif"));
    ASSERT_TRUE(dialog.choose_file("PNG|*.png|GIF|*.gif"));
    EXPECT_FALSE(dialog.take_chosen_file());

    ASSERT_TRUE(files->replace("chosen", ""));
    EXPECT_EQ(await_choice(), "/my photos/$(a).png");
    EXPECT_FALSE(dialog.take_chosen_file());
    EXPECT_EQ(files->read("calls"),
              "--file-selection --title=Choose a picture for the card --file-filter=PNG, GIF | *.png *.PNG *.gif *.GIF "
              "--file-filter=PNG | *.png *.PNG --file-filter=GIF | *.gif *.GIF\n");
}

TEST_F(FileDialogs, EitherProgramWillDoAndACancelledDialogChoosesNothing) {
    EXPECT_FALSE(dialog.choose_file("PNG|*.png"));

    install("kdialog",
            "printf '%s|' \"$@\" >>calls; [ -e cancelled ] && echo /second.png && exit 0; echo /first.png; "
            ": >cancelled; exit 1");
    std::optional<std::string> choice;
    eventually([&] { return (choice = dialog.take_chosen_file()) || !dialog.choose_file("PNG|*.png"); });
    EXPECT_EQ(choice, "/second.png");
    EXPECT_THAT(files->read("calls"),
                testing::Optional(testing::StartsWith("--title|Choose a picture for the card|--getopenfilename|")));
}

TEST(Desktop, WithoutADisplayTheGameSaysSoRatherThanRunUnseen) {
    for (const char* display : {"", ":9999"}) {
        const Setting driver("SDL_VIDEODRIVER", ""), wayland("WAYLAND_DISPLAY", ""), x11("DISPLAY", display);
        EXPECT_THAT(make_device, testing::ThrowsMessage<std::runtime_error>(HasSubstr("display")));
    }
}

TEST(Desktop, WithoutASoundDeviceTheGameIsSilent) {
    const Setting video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "none of them");
    EXPECT_FALSE(make_device()->speakers().play({"sounds/card_shuffle.wav"}));
}

TEST(Desktop, SoundsRunOutAndMakeWayButMusicPlaysOn) {
    const Setting video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
    const auto device = make_device();
    Speakers& speakers = device->speakers();
    const auto music = speakers.play({.file = "sounds/card_landing_1.wav", .loop = true});
    const auto effect = speakers.play({"sounds/card_flight_1.wav"});
    ASSERT_TRUE(music && effect);
    EXPECT_TRUE(eventually([&] { return !effect->playing(); }));

    std::vector<std::unique_ptr<Voice>> crowd;
    while (auto voice = speakers.play({.file = "sounds/main_theme.wav", .priority = 1}))
        crowd.push_back(std::move(voice));
    const auto urgent = speakers.play({.file = "sounds/main_theme.wav", .priority = 2});
    EXPECT_FALSE(crowd.front()->playing());
    crowd.clear();
    EXPECT_TRUE(urgent && urgent->playing());
    EXPECT_TRUE(music->playing());
}

}  // namespace
}  // namespace kestrelan::platform::desktop
