// The HUD objects and the debug overlay.
#include "net/hud/hud.hpp"
#include "party.hpp"

namespace kestrelan::net {
namespace {

using testing::ElementsAre;

struct Display : testing::Test {
    void tap(Node& node, Key key, Key modifier = Key::none) {
        if (modifier != Key::none) node.device.controls().hold(modifier);
        node.device.controls().tap(key);
        party.run(2);
        if (modifier != Key::none) node.device.controls().let_go(modifier);
        party.run();
    }

    Party party;
    Node& host = party.host();
    Node& client = party.join();
};

TEST_F(Display, ThePlayerListNamesThoseWithAPiece) {
    host.make<zelt_obj_playerlist>();
    host.make().image_blend = colors::red;
    party.run();
    EXPECT_THAT(host.device.screen().texts(), ElementsAre("Players:", "Player 1", "(Other room)"));
    EXPECT_EQ(host.device.screen().find_text("Player 1")->paint.color, colors::red);

    host.engine.config().debugoverlay = true;
    party.run();
    EXPECT_TRUE(host.device.shows("(Other room) - " + client.engine.playerhash()));
}

TEST_F(Display, TheChatBoxSendsWhatIsTypedAndConfirmed) {
    host.make<zelt_obj_chat>();
    client.make<zelt_obj_chat>();
    auto& me = client.make<zelt_obj_player>();
    me.mp_sync();
    me.name = "Ada";
    for (const auto& [text, key] : {std::pair{"no", Key::escape}, {"", Key::enter}, {"hello", Key::enter}}) {
        tap(client, key_of('C'));
        EXPECT_TRUE(client.device.shows("Send a chat message:"));
        client.device.controls().type(text);
        party.run();
        tap(client, key);
    }
    EXPECT_THAT(host.device.screen().texts(), ElementsAre("(Someboy in another room): hello"));
    EXPECT_THAT(client.device.screen().texts(), ElementsAre("Ada: hello"));
}

TEST_F(Display, TheWatchdogRestartsAGameWhoseSessionHasEnded) {
    client.make<zelt_obj_network_control>();
    party.run(5);
    host.engine.zelt_serverShutdown();
    party.run(5);
    EXPECT_THAT(client.device.dialogs().messages, ElementsAre("Game Server or Client died! Restarting game..."));
    client.device.controls().tap(Key::enter);
    EXPECT_EQ(client.run(2), runtime::World::Outcome::restart);
}

TEST_F(Display, WithoutTheOverlayOnlyTheDefaultNameWarningShows) {
    tap(host, Key::f1);
    EXPECT_THAT(host.device.screen().texts(), testing::IsEmpty());
    host.engine.zelt_setGamename("skelda_engine_demo");
    party.run();
    EXPECT_THAT(host.device.screen().texts(), ElementsAre("WARNING! (SHOW: F10)"));
    tap(host, Key::f10);
    EXPECT_TRUE(host.device.shows("You are using the default gamename string!"));
}

TEST_F(Display, EachKeyOpensItsPageOfTheOverlay) {
    RawPeer peer = party.join_raw();
    peer.send(RawPeer::envelope(7, "\x75"));
    client.world.go_to(yard);
    party.run();
    const std::string cached = client.make().zelt_mp_id();
    const std::string hidden = host.make().zelt_mp_id();
    const std::string shown = host.world.create<Referee>({.sprite = SpriteId::button}, host.engine).zelt_mp_id();
    host.engine.zelt_globalSet("music_mode", 3., Datatype::u8);
    host.engine.zelt_chatSend("RPC", "unread");
    host.engine.config().debugoverlay = true;

    struct Case {
        Key key;
        std::string shows;
        std::string lacks;
    };
    const Case cases[] = {
        {Key::f12, "Welcome to the debug overlay.", "DISCONNECT"},
        {Key::f1, "numbers: Syncing in", "Welcome"},
        {Key::page_down, "Page 2", hidden},
        {Key::f2, shown + " (LOCAL)", hidden},
        {Key::f3, "ROOM: rm_main_menu", "STRG+1"},
        {Key::f4, hidden + " (LOCAL) (INVISIBLE)", shown},
        {Key::f5, cached + " (CACHED)", hidden},
        {Key::f6, "music_mode - (u8)", "Scroll"},
        {Key::f7, "Unprocessed incoming messages: 1", "<none>"},
        {Key::f8, "0: SERVER_GREETINGS", "UNKNOWN"},
        {Key::f9, "fQcAAAB1", "UNKNOWN"},
        {Key::f9, "Welcome", "WE NEED NEXT"},
        {Key::f11, "NOT YET IMPLMENETED", "Welcome"},
        {Key::f12, "TOGGLE Skelda CORE OVERLAY (F12)", "MODE: SERVER"},
    };
    for (const Case& c : cases) {
        tap(host, c.key);
        EXPECT_TRUE(host.device.shows(c.shows)) << c.shows;
        EXPECT_FALSE(host.device.shows(c.lacks)) << c.lacks;
    }
}

TEST_F(Display, TheOverlayShowsDetailsKicksAndDisconnects) {
    Node& third = party.join();
    for (const auto& node : party.nodes) node->engine.config().debugoverlay = true;
    for (int i = 0; i < 10; ++i) client.make();
    Token& eleventh = client.make();
    eleventh.word = "found";

    tap(host, Key::f3);
    tap(host, key_of('2'), Key::shift);
    EXPECT_TRUE(host.device.shows("INSTANCES OF PLAYER 2("));
    tap(host, key_of('B'), Key::shift);
    EXPECT_TRUE(host.device.shows("INSTANCE DETAILS OF " + eleventh.zelt_mp_id()));
    EXPECT_TRUE(host.device.shows("word: found"));

    for (int i = 0; i < 2; ++i) tap(host, Key::f3);
    for (const char digit : {'1', '2'}) tap(host, key_of(digit), Key::control);
    tap(third, Key::f11);
    EXPECT_THAT(host.engine.zelt_getPlayers(), ElementsAre(host.engine.playerhash()));
}

}  // namespace
}  // namespace kestrelan::net
