/*
 * Plays each scene twice: first with simulated seats, which record what the screen shows at each
 * step, then with two real programs on a private network, whose windows must come to show the same
 * sights. The recorded sights are used up in order, so a scene must take the same steps both
 * times. Some tests then examine the folders that the real programs leave, or the counters of the
 * packet filter.
 */
#include <gmock/gmock.h>

#include "sim/private_network.hpp"
#include "support/deck_builder.hpp"
#include "windowed/rehearsal.hpp"
#include "windowed/window_seat.hpp"

namespace kestrelan::windowed {
namespace {

const std::string address = "192.168.1.2";

/// The two cards have the same values, so the scene is the same whoever is dealt which.
sim::Files small_deck() {
    sim::Device device;
    const sim::Files examples = example_files();
    support::DeckPlan deck = support::deck({"Speed", "Size"}, {{"Kestrel", "7,3"}, {"Barn Owl", "7,3"}});
    deck.cards[0].picture = device.pictures().decode(examples.read("BIRDPREY1.png").value());
    deck.cards[1].picture = device.pictures().decode(examples.read("BIRDPREY10.png").value());
    support::install_deck(device, deck);
    return device.files();
}

std::map<std::string, std::string> pictures_among(const sim::Files& files) {
    std::map<std::string, std::string> pictures(files.contents.begin(), files.contents.end());
    std::erase_if(pictures, [](const auto& file) { return !file.first.ends_with(".png"); });
    return pictures;
}

/// A fifth of all UDP, at random. Of the beacons it is every fifth, because the next comes only 15 s after a lost one.
void start_losing_datagrams() {
    // The first rule counts a datagram and lets it go on to the next two, of which one is for
    // broadcasts and one for the rest, so none is counted as lost twice. The incremental number
    // runs 0, 1, 2, 3, 4, which drops the fifth broadcast, the tenth and so on.
    output_of(R"(nft 'table inet wifi {
        counter sent {}
        counter lost {}
        chain arrival {
            type filter hook input priority 0
            meta l4proto udp counter name sent
            meta l4proto udp fib daddr type broadcast numgen inc mod 5 == 4 counter name lost drop
            meta l4proto udp fib daddr type != broadcast numgen random mod 5 == 0 counter name lost drop
        }
    }')");
}

double datagrams(const std::string& counter) {
    const std::string listing = output_of("nft list counter inet wifi " + counter);
    const std::string label = "packets ";
    // The listing has the number right after the label, and stod stops at the first character that
    // is not part of it: "packets 57 bytes 4104" gives 57.
    return std::stod(listing.substr(listing.find(label) + label.size()));
}

class TwoWindows : public sim::InPrivateNetwork {
protected:
    struct Folders {
        sim::Files host;
        sim::Files joiner;
    };

    /// The joiner starts with an empty folder. Answers what the real programs leave in theirs.
    static Folders play(const sim::Files& files_of_host, const std::function<void(Seat& host, Seat& joiner)>& scene) {
        // The rehearsal must come first, as its sights are what the real seats wait for. Both
        // simulated seats get the same address because both real programs run behind the one
        // interface made below.
        Rehearsal rehearsal;
        SimulatedSeat& host = rehearsal.add_seat(address, files_of_host);
        SimulatedSeat& joiner = rehearsal.add_seat(address, {});
        scene(host, joiner);

        sim::ip("link add wifi type veth peer name router");
        sim::ip("address add " + address + "/24 dev wifi");
        // Both ends must be up: a veth interface has no carrier while its peer is down.
        for (const std::string link : {"wifi", "router"}) sim::ip("link set " + link + " up");
        WindowSeat real_host("host", files_of_host, host.sights);
        WindowSeat real_joiner("joiner", {}, joiner.sights);
        scene(real_host, real_joiner);
        return {real_host.files(), real_joiner.files()};
    }

    /// The joiner listens first, so that it hears the very first beacon.
    static void host_and_find_game(Seat& host, Seat& joiner) {
        // Expects the joiner in the main menu and the host on the new-game screen, where Start
        // Server is.
        joiner.press("Join Wifi Lan Server");
        joiner.see("... Searching for server 1 ...");
        host.press("Start Server");
        joiner.see("Server: 1");
    }

    // Leaves the card editor open, so that the caller can add a picture before it goes back. Every
    // card gets the same Speed, so the button to press in the game reads "Speed 75" whichever card
    // is dealt.
    static void begin_card(Seat& author, const std::string& name) {
        author.press_for("New Card", "Select image");
        author.fill_in("New Card", name);
        author.fill_in("Speed", "75");
    }

    static constexpr const char* unsaved = "Drag to move, scroll to zoom. Then cut and save.";
    static constexpr const char* saved = "Saved. This is now the card's picture.";

    /// By the lit buttons alone: each press brings up the next one lit.
    static void give_card_a_cut_picture(Seat& author, const std::string& file) {
        author.press_for("Select image", "Pick a picture for this card.");
        author.photograph("photo_screen_empty");
        author.pick_in_file_dialog(file);
        author.press_for("1 Browse image", "2 Cut");
        author.see(unsaved);
        author.photograph("photo_screen_loaded");
        author.press_for("2 Cut", "3 Save");
        author.photograph("photo_screen_cut");
        author.press_for("3 Save", "4 Back");
        author.see(saved);
        author.photograph("photo_screen_saved");
        author.press_for("4 Back", "Select image");
    }

    // Goes from "1 Browse image" straight to "3 Save", so the whole photo becomes the picture.
    // Like the function above, it starts and ends in the card editor.
    static void give_card_an_uncut_picture(Seat& author, const std::string& file) {
        author.press("Select image");
        author.pick_in_file_dialog(file);
        author.press_for("1 Browse image", "2 Cut");
        author.press_for("3 Save", saved);
        author.press_for("4 Back", "Select image");
    }
};

bool looks_alike(Pixel one, Pixel other, int by) {
    // Taking the channels as int keeps the difference signed: 240 and 250 are 10 apart in either
    // order.
    const auto near = [&](int a, int b) { return std::abs(a - b) <= by; };
    return near(one.color.red, other.color.red) && near(one.color.green, other.color.green) &&
           near(one.color.blue, other.color.blue);
}

TEST_F(TwoWindows, PlayAGameToItsEndThoughAFifthOfTheDatagramsAreLost) {
    // The rules act on the real programs' datagrams and must be in place before these start. The
    // rehearsal's network is simulated and loses nothing through them.
    start_losing_datagrams();
    play(small_deck(), [](Seat& host, Seat& joiner) {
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
    EXPECT_GT(datagrams("lost"), 50);
    // With 50 lost, about 250 were sent, and the share of random losses then has a standard
    // deviation of about 0.025. A tolerance of 0.08 is some three times that, so chance rarely
    // fails the test.
    EXPECT_NEAR(datagrams("lost") / datagrams("sent"), 0.2, 0.08);
}

TEST_F(TwoWindows, CardsMadeFromAPhonesPhotoCutAndUncutReachTheJoinerByteForByte) {
    sim::Files files;
    files.contents["holiday.jpg"] = output_of("convert -size 4000x3000 -seed 1 plasma:orange-navy -blur 0x3 jpg:-");

    const Folders left = play(files, [](Seat& host, Seat& joiner) {
        host.press("New Game/Deck");
        host.press_for("New", "New Card");
        host.fill_in("Ability 1", "Speed");
        begin_card(host, "Sunset");
        give_card_a_cut_picture(host, "holiday.jpg");
        host.photograph("card_editor");
        host.press_for("Back", "1 cards");
        begin_card(host, "Night");
        give_card_an_uncut_picture(host, "holiday.jpg");
        host.press_for("Back", "2 cards");
        host.photograph("deck_editor");
        host.press_for("Back", "Start Server");

        host_and_find_game(host, joiner);
        joiner.press("Server: 1");
        host.press("Speed 75");
        // At 600 bytes an exchange, the uncut picture takes about a minute.
        joiner.see_after("Speed 75", 240);
        joiner.photograph("home_made_cards");
    });

    const auto pictures = pictures_among(left.host);
    ASSERT_EQ(pictures.size(), 2u);
    const Image photo = sim::Device().pictures().decode(files.contents["holiday.jpg"]).value();
    // Cutting and scaling about the centre leave the middle of the photo in the middle of the
    // card. The photo is blurred, so its neighbouring pixels are close in colour and a tolerance
    // of 12 is enough.
    const Pixel middle = photo.at(photo.width / 2, photo.height / 2);
    std::vector<std::pair<int, int>> sizes;
    for (const auto& [name, file] : pictures) {
        const Image card = sim::Device().pictures().decode(file).value();
        sizes.emplace_back(card.width, card.height);
        EXPECT_TRUE(looks_alike(card.at(card.width / 2, card.height / 2), middle, 12)) << name;
    }
    // In any order, because the map goes by file name and not by which card was cut. The uncut
    // photo is scaled by 0.4, from 4000x3000 to 1600x1200.
    EXPECT_THAT(sizes, testing::UnorderedElementsAre(std::pair(330, 448), std::pair(1600, 1200)));
    // Compares names and contents. EXPECT_TRUE keeps a failure from printing whole picture files.
    EXPECT_TRUE(pictures_among(left.joiner) == pictures);
    EXPECT_TRUE(left.host.exists("holiday.jpg"));
}

TEST_F(TwoWindows, AJoinerIsToldOfAPictureTooLargeToDownloadAndPlaysOnWithoutIt) {
    // A picture put in the host's folder by hand, larger than any that the editor saves or a joiner takes.
    sim::Files files = small_deck();
    const auto pictures = pictures_among(files);
    ASSERT_EQ(pictures.size(), 2u);
    // The last in the order of names; the size asserted above makes sure that there is one.
    const std::string large = std::prev(pictures.end())->first;
    // Noise hardly compresses: 2500 x 2500 pixels of three bytes are 18,750,000 bytes, above the
    // 16,777,216 that the next line asks for.
    files.contents[large] = output_of("convert -size 2500x2500 -seed 1 xc: +noise Random png:-");
    ASSERT_GT(files.contents[large].size(), std::size_t(16) << 20);

    const Folders left = play(files, [](Seat& host, Seat& joiner) {
        host.press("New Game/Deck");
        host_and_find_game(host, joiner);
        joiner.press("Server: 1");
        joiner.see("No picture came for this card");
        joiner.see("Barn Owl: it is too large to download");  // The second card's, whose picture is the last.
        joiner.photograph("missing_picture");
        host.press("Speed 7");
        joiner.see("Size 3");
    });
    const auto came = pictures_among(left.joiner);
    EXPECT_EQ(came.size(), 1u);
    EXPECT_FALSE(came.contains(large));
}

TEST_F(TwoWindows, JoinerOfAKilledHostIsToldAndHasAWorkingMenuAgain) {
    play(small_deck(), [](Seat& host, Seat& joiner) {
        host.press("New Game/Deck");
        host_and_find_game(host, joiner);
        joiner.press("Server: 1");
        host.press("Speed 7");
        // Seeing its own choice of stats shows that the joiner is in a running game when the host
        // is killed.
        joiner.see("Size 3");

        host.kill();
        joiner.see("Game Server or Client died! Restarting game...");
        joiner.photograph("host_died");
        joiner.press("OK");

        // Opening the settings and leaving through the exit window shows that the menu takes
        // clicks and keys again.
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
    play(small_deck(), [](Seat& host, Seat& joiner) {
        host.press("New Game/Deck");
        host_and_find_game(host, joiner);
        host.kill();
        // The joiner found this server before the kill, so the entry in its list now leads
        // nowhere.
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
}  // namespace kestrelan::windowed
