/*
 * Tries the desktop platform on a real system: file dialogs through shell scripts that pose as the
 * dialog programs, the device through SDL's offscreen and dummy drivers, and the music decoder on
 * damaged data. Much of this is steered by environment variables, which belong to the whole
 * process, so a Setting changes one and puts it back when its scope ends.
 */
#include <gmock/gmock.h>

#include <fnmatch.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "catalog/sounds.hpp"
#include "patience.hpp"
#include "platform/desktop/device.hpp"
#include "platform/desktop/file_dialog.hpp"
#include "platform/desktop/files.hpp"
#include "platform/desktop/vorbis_stream.hpp"
#include "sim/scratch_folder.hpp"

namespace kestrelan::platform::desktop {
namespace {

using testing::HasSubstr;

/// Gives an environment variable a value for a while.
class Setting {
public:
    Setting(const char* name, const std::string& value) : name_(name) {
        // A missing variable leaves old_ empty and is unset again afterwards, while an empty one
        // is restored as empty. The old value is copied because setenv may overwrite what getenv
        // points to.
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
    // PATH holds nothing but this folder, so a script can use only what the shell has built in,
    // which is why one waits in a bare loop and not with sleep. The cd makes the scripts' files
    // land where the test reads them.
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
    // Asking again while a dialog is open reports success but opens no second one: calls ends up
    // with a single line.
    ASSERT_TRUE(dialog.choose_file("PNG|*.png|GIF|*.gif"));
    EXPECT_FALSE(dialog.take_chosen_file());

    ASSERT_TRUE(files->replace("chosen", ""));
    // The blank and the $(a) must come through as they are, without a shell expanding them.
    EXPECT_EQ(await_choice(), "/my photos/$(a).png");
    EXPECT_FALSE(dialog.take_chosen_file());
    EXPECT_EQ(files->read("calls"),
              "--file-selection --title=Choose a picture for the card --file-filter=PNG, GIF | *.[pP][nN][gG] "
              "*.[gG][iI][fF] --file-filter=PNG | *.[pP][nN][gG] --file-filter=GIF | *.[gG][iI][fF]\n");
}

/// The patterns that the dialog is given, matched as its glob matches them.
TEST_F(FileDialogs, EachKindIsOfferedInAnyCaseOfItsEnding) {
    install("zenity", "for a in \"$@\"; do echo \"$a\"; done >calls; echo /chosen.png");
    ASSERT_TRUE(dialog.choose_file("PNG|*.png|JPG|*.jpg *.jpeg"));
    EXPECT_EQ(await_choice(), "/chosen.png");
    std::istringstream calls(files->read("calls").value());
    std::string all_kinds;
    // Reads on to the first filter, the one that holds all kinds, and leaves it in all_kinds.
    while (std::getline(calls, all_kinds) && !all_kinds.starts_with("--file-filter=")) {
    }

    const auto offered = [&](const char* name) {
        std::istringstream patterns(all_kinds.substr(all_kinds.find(" | ") + 3));
        for (std::string pattern; patterns >> pattern;) {
            if (fnmatch(pattern.c_str(), name, 0) == 0) return true;
        }
        return false;
    };
    for (const char* name : {"a.png", "B.PNG", "c.jpg", "D.JPG", "e.jpeg", "F.JPEG", "g.Jpeg", "h.JpG"}) {
        EXPECT_TRUE(offered(name)) << name;
    }
    for (const char* name : {"i.bmp", "j.jpeg.txt", "png"}) EXPECT_FALSE(offered(name)) << name;
}

TEST_F(FileDialogs, EitherProgramWillDoAndACancelledDialogChoosesNothing) {
    EXPECT_FALSE(dialog.choose_file("PNG|*.png"));

    // The first dialog prints a path but exits with 1, which counts as cancelled, and leaves a
    // file behind; the second finds that file and exits with 0.
    install("kdialog",
            "printf '%s|' \"$@\" >>calls; [ -e cancelled ] && echo /second.png && exit 0; echo /first.png; "
            ": >cancelled; exit 1");
    std::optional<std::string> choice;
    // Asks again whenever no choice is there, so a cancelled dialog is followed by a new one.
    // Stops early if none can be opened.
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
    while (auto voice = speakers.play({.file = "sounds/main_theme.ogg", .priority = 1}))
        crowd.push_back(std::move(voice));
    // The crowd has taken every voice that was left, so a higher priority has to stop one of them,
    // here the first.
    const auto urgent = speakers.play({.file = "sounds/main_theme.ogg", .priority = 2});
    EXPECT_FALSE(crowd.front()->playing());
    // Destroying the stopped voice must not silence the sound that took its place.
    crowd.clear();
    EXPECT_TRUE(urgent && urgent->playing());
    EXPECT_TRUE(music->playing());
}

/// What the process holds in memory now.
double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    // The first number is the whole address space and the second the resident part, so the second
    // read overwrites the first.
    statm >> pages >> pages;
    return pages * double(sysconf(_SC_PAGESIZE)) / 1e6;
}

TEST(Desktop, AllFourThemesCanPlayAtOnceInLessMemoryThanOneOfThemAsSamples) {
    const Setting video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
    const auto device = make_device();
    // Sixty seconds of two 16-bit channels at 44100 Hz are 10.584 megabytes.
    constexpr double a_minute_as_samples = 60 * 44100 * 4 / 1e6;

    const double before = resident_megabytes();
    std::vector<std::unique_ptr<Voice>> themes;
    for (const SoundInfo& sound : sound_infos) {
        if (sound.group != SoundGroup::music) continue;
        themes.push_back(device->speakers().play({.file = sound.file, .loop = true}));
        ASSERT_TRUE(themes.back()) << sound.file;
        themes.back()->set_gain(0.5);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // For the mixer to decode some of each.
    for (const auto& theme : themes) EXPECT_TRUE(theme->playing());
    EXPECT_LT(resident_megabytes() - before, a_minute_as_samples);
}

TEST(Desktop, ADamagedThemePlaysWhatItCanAndNeverHangs) {
    const std::string theme = make_files(".")->read_asset("sounds/main_theme.ogg").value();
    std::string scratched = theme;
    for (std::size_t at = theme.size() / 3; at < theme.size() / 2; at += 997) scratched[at] ^= 0x5a;
    // The first page of music follows the identification's page and the page of comments and codebooks.
    const std::size_t headers = theme.find("OggS", theme.find("OggS", 1) + 1);
    const auto play_for_a_while = [](const std::string& file) {
        const auto stream = VorbisStream::open(file, 44100, true);
        // Thrown rather than returned, so that data that does not open can't pass for a stream
        // that came to its end.
        if (!stream) throw std::runtime_error("it does not open");
        std::vector<std::int16_t> samples(2 * 44100);
        for (int second = 0; second < 90 && !stream->finished(); ++second) stream->read(samples);
        return !stream->finished();
    };
    EXPECT_TRUE(play_for_a_while(scratched));
    EXPECT_TRUE(play_for_a_while(theme.substr(0, theme.size() / 2)));
    // With headers and no music to go round on, the stream has to finish rather than be read
    // forever.
    EXPECT_FALSE(play_for_a_while(theme.substr(0, headers)));
    EXPECT_FALSE(VorbisStream::open(theme.substr(0, 100), 44100, true));
    // The whole theme is intact here, so the rate alone is what is refused.
    EXPECT_FALSE(VorbisStream::open(theme, 48000, true));
}

}  // namespace
}  // namespace kestrelan::platform::desktop
