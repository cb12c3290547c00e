#include "platform/desktop/files.hpp"
#include "rehearsal.hpp"
#include "sim/private_network.hpp"
#include "support/deck_builder.hpp"
#include "window_seat.hpp"

namespace kestrelan::desktop_test {
namespace {

const std::string address = "192.168.1.2";

/// The two cards have the same values, so the scene is the same whoever is dealt which.
support::DeckPlan small_deck(const platform::PictureCodec& codec) {
    const auto examples = platform::desktop::make_files(KESTRELAN_EXAMPLES);
    support::DeckPlan deck = support::deck({"Speed", "Size"}, {{"Kestrel", "7,3"}, {"Barn Owl", "7,3"}});
    deck.cards[0].picture = codec.decode(examples->read("BIRDPREY1.png").value());
    deck.cards[1].picture = codec.decode(examples->read("BIRDPREY10.png").value());
    return deck;
}

class TwoWindows : public sim::InPrivateNetwork {
protected:
    static void play(const std::function<void(Seat& host, Seat& joiner)>& scene) {
        Rehearsal rehearsal;
        SimulatedSeat& host = rehearsal.add_seat(address);
        SimulatedSeat& joiner = rehearsal.add_seat(address);
        support::install_deck(host.player.device, small_deck(host.player.device.pictures()));
        const sim::Files files_of_host = host.player.device.files();
        host.player.launch(app::build_settings());
        joiner.player.launch(app::build_settings());
        scene(host, joiner);

        sim::ip("link add wifi type veth peer name router");
        sim::ip("address add " + address + "/24 dev wifi");
        for (const std::string link : {"wifi", "router"}) sim::ip("link set " + link + " up");
        WindowSeat real_host("host", files_of_host, host.sights);
        WindowSeat real_joiner("joiner", {}, joiner.sights);
        scene(real_host, real_joiner);
    }

    /// The joiner listens first, so that it hears the very first beacon.
    static void host_and_find_game(Seat& host, Seat& joiner) {
        joiner.press("Join Wifi Lan Server");
        joiner.see("... Searching for server 1 ...");
        host.press("New Game/Deck");
        host.press("Start Server");
        joiner.see("Server: 1");
    }
};

TEST_F(TwoWindows, PlayAGameToItsEnd) {
    play([](Seat& host, Seat& joiner) {
        joiner.photograph_intro();
        joiner.see("Settings");
        joiner.photograph("main_menu");
        joiner.press("Join Wifi Lan Server");
        joiner.see("Prev");
        joiner.photograph("lan_lobby_searching");

        host.press("New Game/Deck");
        host.see("Start Server");
        host.photograph("new_game");
        host.press("Start Server");
        host.see("Show board");
        host.photograph("game_room_alone");

        joiner.see("Server: 1");
        joiner.photograph("lan_lobby");
        joiner.press("Server: 1");

        host.see("Size 3");
        host.photograph("choosing_a_stat");
        host.press("Speed 7");
        joiner.see("Size 3");
        joiner.photograph("choosing_a_stat");
        joiner.press("Size 3");  // A tie, which goes to the attacker.

        joiner.see("Winner");
        joiner.photograph("winner");
        host.see("Loser");
        host.photograph("loser");
        for (Seat* seat : {&joiner, &host}) {
            seat->press("End Game");
            seat->see_it_exit();
        }
    });
}

TEST_F(TwoWindows, JoinerOfAKilledHostIsToldAndHasAWorkingMenuAgain) {
    play([](Seat& host, Seat& joiner) {
        host_and_find_game(host, joiner);
        joiner.press("Server: 1");
        host.press("Speed 7");
        joiner.see("Size 3");

        host.kill();
        joiner.see("Game Server or Client died! Restarting game...");
        joiner.photograph("host_died");
        joiner.press("OK");

        joiner.press("Settings");
        joiner.see("Back");
        joiner.photograph("settings");
        joiner.tap(Key::escape);
        joiner.see("Exit?");
        joiner.photograph("exit_window");
        joiner.press("Yes");
        joiner.see_it_exit();
    });
}

TEST_F(TwoWindows, JoiningAGameThatHasGoneFails) {
    play([](Seat& host, Seat& joiner) {
        host_and_find_game(host, joiner);
        host.kill();
        joiner.press("Server: 1");
        joiner.see("Connecting...");
        joiner.photograph("connecting");
        joiner.see("Could not connect to server!");
        joiner.tap(Key::enter);
        joiner.see("Connection with server failed! Make sure you are on Wifi!");
        joiner.photograph("connection_failed");
        joiner.press("OK");
        joiner.press("Join Wifi Online Server");
        joiner.see("Prev");
        joiner.photograph("online_lobby");
    });
}

}  // namespace
}  // namespace kestrelan::desktop_test
