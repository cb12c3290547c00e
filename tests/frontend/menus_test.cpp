/*
 * Works the menus as a player would, by captions, fields and keys, and checks the room reached,
 * the messages shown and the files written. Decks and damaged files are put on a device before
 * launch; launching the same player again stands for a later run with its files kept. `running`
 * tells a refusal that stays on the screen from one that closes the program.
 */
#include "players.hpp"
#include "runtime/ini.hpp"

namespace kestrelan::frontend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Menus : public Players {
protected:
    // Decks are installed before the launch so that the new game screen finds them; an empty list
    // gives a player without any deck.
    Player& at_new_game(std::initializer_list<support::DeckPlan> decks) {
        Player& player = new_player();
        for (const support::DeckPlan& plan : decks) support::install_deck(player.device, plan);
        press(launch(player), "New Game/Deck");
        return player;
    }

    static std::string stored(Player& player, const char* file, const char* section, const char* key) {
        // Reads the file afresh, so it shows what was saved and not what the game has in memory;
        // `(missing)` marks an absent key.
        return runtime::IniFile(player.device.files(), file).text(section, key, "(missing)");
    }
};

TEST_F(Menus, EveryMainMenuButtonSavesTheLobbyPortAndEveryScreenLeadsBack) {
    const std::pair<const char*, Room> ways[] = {{"New Game/Deck", Room::rm_new_server},
                                                 {"Join Wifi Lan Server", Room::rm_lan_lobby},
                                                 {"Join Wifi Online Server", Room::rm_online_lobby},
                                                 {"Settings", Room::rm_volume}};
    Player& player = launch();
    std::string port = "6510";
    for (const auto& [caption, room] : ways) {
        EXPECT_TRUE(player.shows(port));
        // The room number makes the text different on each round, so a value left from the round
        // before cannot pass for a new save. The `x` shows that the text is stored as typed.
        port = "70x" + std::to_string(int(room));
        fill_in(player, Kind::online_port_set, port);
        press(player, caption);
        EXPECT_EQ(player.room(), room);
        EXPECT_EQ(stored(player, "LanLobbyPort.ini", "Ports", "Lobby"), port);

        // Removed so that its presence after `Back` proves that leaving the new game screen, and
        // none of the others, writes it.
        player.device.files().remove("NewServer.ini");
        press(player, "Back");
        EXPECT_EQ(player.room(), Room::rm_main_menu);
        EXPECT_EQ(player.device.files().exists("NewServer.ini"), room == Room::rm_new_server);
    }
}

TEST_F(Menus, DamagedFilesGiveTheDefaults) {
    Player& player = new_player();
    for (const char* name : {"LanLobbyPort.ini", "NewServer.ini", "Conditions.ini", "Volume.ini"}) {
        // The length is given because the text contains a zero byte, at which a string made from
        // the literal alone would end.
        player.file(name) = std::string("[Ports\n\0\xff=[Info]]=\n", 18);
    }
    launch(player);
    EXPECT_TRUE(player.shows("6510"));
    EXPECT_TRUE(player.shows("Welcome"));
    press(player, "New Game/Deck");
    EXPECT_TRUE(player.shows("Kestrelan"));
    EXPECT_TRUE(player.shows("6510"));
    EXPECT_EQ(player.device.speakers().heard(SoundId::main_theme), 1);
}

TEST_F(Menus, ArrowsGoRoundTheDeckListAndLookingChangesNoName) {
    Player& player = at_new_game({small_deck("Birds"), small_deck("Cars"), small_deck("Dogs")});
    EXPECT_TRUE(player.shows("Selected Deck Birds"));
    // From Birds, the first of three, `<` wraps round to Dogs; two `>` then pass Birds again and
    // stop at Cars.
    press(player, "<");
    EXPECT_TRUE(player.shows("Selected Deck Dogs"));
    press(player, ">");
    press(player, ">");
    EXPECT_TRUE(player.shows("Selected Deck Cars"));

    press(player, "Back");
    press(player, "New Game/Deck");
    EXPECT_TRUE(player.shows("Selected Deck Cars"));
    press(player, "Edit");
    EXPECT_EQ(player.room(), Room::rm_deck_creator);
}

TEST_F(Menus, WithoutADeckOnlyNewLeadsOn) {
    Player& player = at_new_game({});
    EXPECT_TRUE(player.shows("Selected Deck You must create one"));
    fill_in(player, Kind::New_Server_name, "Den");
    // Neither button may lead on or complain without a deck, yet the name typed above must reach
    // the file.
    press(player, "Start Server");
    press(player, "Edit");
    EXPECT_EQ(player.room(), Room::rm_new_server);
    EXPECT_THAT(player.messages(), IsEmpty());
    EXPECT_EQ(stored(player, "NewServer.ini", "Info", "Name"), "Den");

    press(player, "New");
    EXPECT_EQ(player.room(), Room::rm_deck_creator);
}

TEST_F(Menus, DeckThatCannotBePlayedOutIsNotHosted) {
    Player& damaged = at_new_game({small_deck()});
    damaged.file("deck1.gdb") = "not a deck";
    Player& no_cards = at_new_game({support::deck({"Speed"}, {})});
    Player& no_stats = at_new_game({support::deck({}, {{"Hare", "9"}, {"Fox", "5"}})});

    for (Player* player : {&damaged, &no_cards, &no_stats}) {
        press(*player, "Start Server");
        EXPECT_THAT(player->messages(), SizeIs(1));
        press(*player, "OK");
        EXPECT_TRUE(player->running);
        EXPECT_EQ(player->room(), Room::rm_new_server);
        EXPECT_FALSE(player->game->state().zelt_object.zelt_isStarted());
    }
}

TEST_F(Menus, HostsOnThePortsDigitsAndAnnouncesTheFieldsAsTyped) {
    Player& player = at_new_game({small_deck()});
    fill_in(player, Kind::New_Server_name, "Den");
    fill_in(player, Kind::New_Server_desc, "After tea");
    fill_in(player, Kind::New_Server_port, "65a20");
    press(player, "Start Server");

    const net::Engine& engine = player.game->state().zelt_object;
    EXPECT_EQ(player.room(), Room::zelt_rom_demo);
    // Listening uses the digits alone, 6520, while the announced port remains the typed `65a20`,
    // by which online lobbies find the game.
    EXPECT_EQ(engine.port(), 6520);
    EXPECT_EQ(engine.zelt_getDataServer(2), "Den");
    EXPECT_EQ(engine.zelt_getDataServer(3), "After tea");
    EXPECT_EQ(engine.zelt_getDataServer(4), "65a20");

    press(launch(player), "New Game/Deck");
    for (const char* remembered : {"Den", "After tea", "65a20"}) EXPECT_TRUE(player.shows(remembered)) << remembered;
}

TEST_F(Menus, PortThatCannotBeHadEndsTheProgram) {
    const auto neighbour = internet.join("192.168.1.2");
    const auto taken = neighbour->open_udp({"", 7000});
    // 7000 is taken at the first player's address, and `none` has no digits. 72046 is 65536 + 6510
    // and 4294973806 is 2 to the 32nd + 6510, so each would turn into the usable port 6510 if it
    // were cut to 16 bits.
    for (const char* port : {"7000", "none", "0", "65535", "72046", "4294973806"}) {
        Player& player = at_new_game({small_deck()});
        fill_in(player, Kind::New_Server_port, port);
        press(player, "Start Server");
        ASSERT_THAT(player.messages(), ElementsAre("Could not start server! Make sure you are on Wifi")) << port;
        press(player, "OK");
        EXPECT_FALSE(player.running);
    }
}

TEST_F(Menus, ExitWindowOpensOnceAndHoldsBackTheButtonsUnderIt) {
    Player& player = launch();
    tap(player, Key::escape);
    tap(player, Key::escape);
    EXPECT_EQ(player.world().all(Kind::exit_menu).count(), 1);
    press(player, "New Game/Deck");
    EXPECT_EQ(player.room(), Room::rm_main_menu);

    press(player, "No");
    EXPECT_FALSE(player.shows("Exit?"));
    press(player, "Settings");
    EXPECT_EQ(player.room(), Room::rm_volume);

    tap(player, Key::escape);
    press(player, "Yes");
    EXPECT_FALSE(player.running);
}

TEST_F(Menus, PhonesExitByTheBackKeyUnlessTheKeyboardIsUp) {
    Player& desktop = launch();
    tap(desktop, Key::backspace);
    EXPECT_FALSE(desktop.shows("Exit?"));

    Player& phone = launch(new_player({.system = platform::SystemType::android}));
    phone.device.controls().has_on_screen_keyboard = true;
    tap(phone, Key::escape);
    click(phone, Kind::online_port_set);
    // With the field in use the keyboard is up, so Backspace belongs to the text; Enter ends the
    // input, after which the same key means going back.
    tap(phone, Key::backspace);
    EXPECT_FALSE(phone.shows("Exit?"));

    tap(phone, Key::enter);
    tap(phone, Key::backspace);
    EXPECT_TRUE(phone.shows("Exit?"));
}

TEST_F(Menus, ExitWindowCanBeReachedWhereverTheBoardCameraGoes) {
    Player& player = host(launch());
    run(steps_per_second);
    tap(player, Key::escape);
    ASSERT_TRUE(player.shows("Exit?"));
    const Rect at_first = player.device.screen().find_text("Exit?")->box;

    press(player, "Show board");
    const sim::Drawn* now = player.device.screen().find_text("Exit?");
    ASSERT_TRUE(now);
    // Compares places on the screen, not on the board: the window has to follow the camera to
    // within one pixel, or its buttons could leave the view.
    EXPECT_LT(length(now->box.corner() - at_first.corner()), 1);
    press(player, "Yes");
    EXPECT_FALSE(player.running);
}

}  // namespace
}  // namespace kestrelan::frontend
