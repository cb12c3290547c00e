/*
 * Listens to the simulated speakers while players move through rooms, choose moods and set
 * volumes. `music_controller` holds the chosen mode, which the tests change either directly or
 * through buttons that reach both players of a match. A change of track takes time, so checks come
 * after enough frames for the fade to get where it is expected; `heard` gives the current loudness
 * and `tracks_playing` guards against two themes at once.
 */
#include "frontend/sound/music_controller.hpp"
#include "players.hpp"

namespace kestrelan::frontend {
namespace {

using enum SoundId;

class Music : public Players {
protected:
    static double heard(Player& player, SoundId track) { return player.device.speakers().heard(track); }

    static int tracks_playing(Player& player) {
        return int(std::ranges::count_if(player.device.speakers().played(), [](const sim::Played& sound) {
            // Music is told from effects by its loop, so a shuffle in progress does not count.
            return sound.playback.loop && !sound.stopped;
        }));
    }

    static void choose(Player& player, Mood mood) { player.world().first<music_controller>()->mode = mood; }

    /// The nth switch or slider of the settings screen, from 0.
    static Rect widget(Player& player, Kind kind, int row) {
        return std::next(player.world().all(kind).begin(), row)->bounds();
    }

    void drag_slider(Player& player, int row, double to_x) {
        const Vec2 from = widget(player, Kind::volume_slider, row).centre();
        player.device.controls().press(from);
        run(2);
        // Let go 200 below the slider, to show that a drag follows the mouse sideways even when it
        // strays off the track.
        player.device.controls().release({to_x, from.y + 200});
        run(10);
    }
};

TEST_F(Music, MainThemePlaysThroughTheMenusAndPausesWhileConnecting) {
    host(launch());
    Player& player = new_player();
    start(player);
    run(60);
    EXPECT_EQ(tracks_playing(player), 0);

    wait_for(player, Room::rm_main_menu);
    press(player, "Join Wifi Lan Server");
    run_until([&] { return player.shows("Server: 1"); });
    EXPECT_EQ(heard(player, main_theme), 1);
    EXPECT_EQ(player.device.speakers().times_played(main_theme), 1);

    // Holds the connection back for a second so that the connecting room, and the silence in it,
    // can be observed.
    internet.black_out(std::chrono::seconds(1));
    press(player, "Server: 1");
    ASSERT_EQ(player.room(), Room::zelt_rom_connecting);
    EXPECT_EQ(heard(player, main_theme), 0);

    wait_for(player, Room::zelt_rom_demo);
    run(31);
    EXPECT_EQ(heard(player, main_theme), 1);
    EXPECT_EQ(tracks_playing(player), 1);
}

TEST_F(Music, MoodSwitchFadesOutPausesAndStartsOnlyTheLastMoodChosen) {
    Player& player = launch();
    choose(player, Mood::fun);
    // A switch takes about 30 frames of fading out, 30 of silence and 30 of fading in. Counted
    // from the first choice, the main theme is at half after 15; at 60 nothing plays; at 75
    // `troubled_theme` is at half and at 91 full. Choosing again at 15 does not restart the fade,
    // and `fun_theme` is never started.
    run(15);
    EXPECT_NEAR(heard(player, main_theme), 0.5, 0.05);
    choose(player, Mood::troubled);
    run(45);
    EXPECT_EQ(tracks_playing(player), 0);
    run(15);
    EXPECT_NEAR(heard(player, troubled_theme), 0.5, 0.05);
    run(16);
    EXPECT_EQ(heard(player, troubled_theme), 1);
    EXPECT_EQ(player.device.speakers().times_played(fun_theme), 0);

    press(player, "Settings");
    run(2 * steps_per_second);
    EXPECT_EQ(heard(player, main_theme), 1);
    EXPECT_EQ(tracks_playing(player), 1);
}

TEST_F(Music, EitherPlayersMoodButtonChangesTheMusicOfBoth) {
    Player& hoster = host(launch());
    Player& joiner = launch();
    run_until([&] { return support::head_for_joining(joiner.device, *joiner.game); });
    const auto expect_both_to_hear = [&](SoundId track) {
        run(2 * steps_per_second);
        EXPECT_EQ(heard(hoster, track), 1);
        EXPECT_EQ(heard(joiner, track), 1);
    };
    expect_both_to_hear(main_theme);

    click(joiner, Kind::evil);
    expect_both_to_hear(evil_theme);
    click(hoster, Kind::fun);
    expect_both_to_hear(fun_theme);

    tap(hoster, Key::escape);
    // The exit window opened by Escape holds back the mood buttons, so this click must change
    // nothing.
    click(hoster, Kind::troubled);
    expect_both_to_hear(fun_theme);

    for (const net::Value& nonsense : {net::Value(200.0), net::Value(0.0), net::Value("loud")}) {
        joiner.game->state().zelt_object.zelt_globalSet(
            "music_mode", nonsense, net::is_text(nonsense) ? net::Datatype::string : net::Datatype::u8);
        expect_both_to_hear(fun_theme);
    }
}

TEST_F(Music, VolumesAreHeardAtOnceAndRememberedAcrossRuns) {
    Player& player = launch();
    const auto effect_gain = [&] {
        player.world().audio().play(card_shuffle, 1);
        return player.device.speakers().played().back().playback.gain;
    };
    const auto flip = [&](int row) {
        player.device.controls().click(widget(player, Kind::volume_switch, row).centre());
        run(10);
    };
    press(player, "Settings");
    const double middle = widget(player, Kind::volume_slider, 0).centre().x;

    drag_slider(player, 1, middle);
    EXPECT_EQ(heard(player, main_theme), 0.5);
    flip(1);
    EXPECT_EQ(heard(player, main_theme), 0);
    EXPECT_EQ(effect_gain(), 1);
    flip(1);
    drag_slider(player, 0, frame_size.x - 1);
    EXPECT_EQ(heard(player, main_theme), 0.5);

    // Volumes multiply: the overall slider at half times the music slider at half gives the 0.25
    // heard after the relaunch, while switch 2 silences the effects alone.
    drag_slider(player, 0, middle);
    flip(2);
    launch(player);
    EXPECT_EQ(heard(player, main_theme), 0.25);
    EXPECT_EQ(effect_gain(), 0);
}

}  // namespace
}  // namespace kestrelan::frontend
