#include "master/server.hpp"
#include "players.hpp"

namespace kestrelan::frontend {
namespace {

using namespace std::string_literals;
using support::LobbyType;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* connection_failed = "Connection with server failed! Make sure you are on Wifi!";

/// Hears beacons, but has no socket to spare for a client.
class ListeningOnly final : public platform::Network {
public:
    explicit ListeningOnly(std::unique_ptr<Network> network) : network_(std::move(network)) {}

    std::unique_ptr<platform::UdpSocket> open_udp(const Endpoint& local) override {
        // A client asks for port 0, meaning one of the system's choosing, and gets nothing; the
        // lobby's fixed beacon port still opens.
        return local.port == 0 ? nullptr : network_->open_udp(local);
    }
    std::unique_ptr<platform::TcpConnection> connect(const Endpoint&) override { return nullptr; }
    std::unique_ptr<platform::TcpListener> listen(const Endpoint&) override { return nullptr; }
    void poll(std::vector<platform::NetworkEvent>& events) override { network_->poll(events); }

private:
    std::unique_ptr<Network> network_;
};

class Lobbies : public Players {
protected:
    void join(Player& player, LobbyType lobby = LobbyType::lan) {
        run_until([&] { return support::head_for_joining(player.device, *player.game, lobby); });
    }

    /// One beacon from 192.168.1.(50 + number), where nobody answers.
    void announce_game(int number) {
        const auto network = internet.join("192.168.1." + std::to_string(50 + number));
        const std::string name = "Game" + std::to_string(number);
        // The `s` suffix keeps the zero bytes that separate the fields; a plain literal would end
        // at the first. The port starts a literal of its own because `\0` followed by `65` would
        // be read as the octal escape `\065`.
        network->open_udp({})->broadcast(6511, "\x72kestrelan_100\0"s + name + "\0Come in\0"s + "6510\0\0\0\0\0"s);
        run(2);
    }

    /// Notes in `called` the first game that the device at this address turns to.
    void watch_calls_from(const std::string& address) {
        called.reset();
        internet.intercept = [this, address](const sim::Datagram& datagram) {
            const bool to_a_game = datagram.from.address == address && datagram.to.address != "192.168.1.100";
            if (to_a_game && !called) called = datagram.to;
            return false;
        };
    }

    static std::size_t players_in_game(Player& player) {
        return player.game->state().zelt_object.zelt_getPlayers().size();
    }

    std::unique_ptr<platform::Network> master_network = internet.join("192.168.1.100");
    std::optional<Endpoint> called;
};

TEST_F(Lobbies, LanGameIsFoundAndJoined) {
    Player& hoster = host(launch());
    Player& joiner = launch();
    press(joiner, "Join Wifi Lan Server");
    run_until([&] { return joiner.shows("Server: 1 Kestrelan 192.168.1.2:6510 Kestrelan"); });
    EXPECT_TRUE(joiner.shows("... Searching for server 2 ..."));

    joiner.device.press("Server: 1");
    run(2);
    EXPECT_TRUE(joiner.shows("Connecting..."));
    wait_for(joiner, Room::zelt_rom_demo);
    EXPECT_EQ(players_in_game(hoster), 2u);
    // Port 6511 at the joiner's own address can be bound again only if the lobby has closed its
    // socket.
    EXPECT_TRUE(internet.join("192.168.1.3")->open_udp({"", 6511})) << "The lobby still listens";
}

TEST_F(Lobbies, OnlineGameIsFoundByItsPortTextAndJoined) {
    master::Server master(*master_network, {"", 6510});
    // The master's clock is worked out from the frame count, so its milliseconds advance with the
    // simulation and not with real time.
    each_frame = [&] { master.serve(master::Time(internet.frame() * 1000 / steps_per_second)); };

    Player& joiner = launch();
    fill_in(joiner, Kind::online_port_set, "65a20");
    press(joiner, "Join Wifi Online Server");
    Player& hoster = new_player();
    hoster.file("NewServer.ini") = "[Info]\nName=Den\nDesc=After tea\nPort=65a20\n";
    host(launch(hoster));

    Player& stranger = launch();
    // Has the same digits as `65a20` but is another text, and the online list is matched by text,
    // so this lobby must stay empty.
    fill_in(stranger, Kind::online_port_set, "6520");
    press(stranger, "Join Wifi Online Server");
    EXPECT_FALSE(stranger.shows("Server: 1"));

    EXPECT_FALSE(joiner.shows("Server: 1"));
    // The joiner's list dates from before the game was hosted, so it has to be asked for again.
    tap(joiner, key_of('R'));
    EXPECT_TRUE(joiner.shows("Server: 1 Den 192.168.1.3 After tea"));
    join(joiner, LobbyType::online);
    EXPECT_EQ(players_in_game(hoster), 2u);
}

TEST_F(Lobbies, OnlineEntryOfAnotherGameIsShownButRefused) {
    const auto listener = master_network->listen({"", 6510});
    Player& player = launch();
    press(player, "Join Wifi Online Server");
    const auto connection = listener->accept();
    ASSERT_TRUE(connection);
    connection->send("\xf9"s + R"({"default":[{"ip":"10.0.0.9","data1":"other","data2":"Odd","data3":"One",)" +
                     R"("data4":"","data5":"","data6":"","data7":"","data8":"6510"}]})" + '\0');
    run_until([&] { return player.shows("Server: 1 Odd 10.0.0.9 One"); });

    press(player, "Server: 1");
    EXPECT_THAT(player.messages(), ElementsAre("Game server or version is incompatible!"));
    EXPECT_EQ(player.room(), Room::rm_online_lobby);
}

TEST_F(Lobbies, ButtonsJoinFromThePageAndKeysFromTheWholeList) {
    for (const bool by_key : {false, true}) {
        Player& player = launch();
        press(player, "Join Wifi Lan Server");
        for (int number = 1; number <= 5; ++number) announce_game(number);
        press(player, "Prev");
        EXPECT_TRUE(player.shows("Server: 4 Game4 192.168.1.54:6510 Come in"));

        press(player, "Next");
        press(player, "Next");
        press(player, "... Searching for server 9 ...");
        EXPECT_TRUE(player.shows("... Searching for server 12 ..."));
        press(player, "Prev");

        watch_calls_from(by_key ? "192.168.1.3" : "192.168.1.2");
        by_key ? tap(player, key_of('1')) : press(player, "Server: 5");
        run(steps_per_second);
        EXPECT_EQ(called, (Endpoint{by_key ? "192.168.1.51" : "192.168.1.55", 6510}));
    }
}

TEST_F(Lobbies, RSearchesAnewAndEscapeOnlyLeaves) {
    Player& player = launch();
    press(player, "Join Wifi Lan Server");
    announce_game(1);
    ASSERT_TRUE(player.shows("Server: 1"));
    tap(player, key_of('R'));
    tap(player, key_of('1'));
    EXPECT_TRUE(player.shows("... Searching for server 1 ..."));

    announce_game(1);
    tap(player, Key::escape);
    EXPECT_EQ(player.room(), Room::rm_main_menu);
    EXPECT_FALSE(player.shows("Exit?"));

    fill_in(player, Kind::online_port_set, "72046");  // Is 6510 once cut to sixteen bits.
    press(player, "Join Wifi Lan Server");
    announce_game(2);
    // A port number that wrapped round to 6510 would make the lobby hear this beacon on 6511 and
    // list the game.
    EXPECT_FALSE(player.shows("Server: 1"));
}

TEST_F(Lobbies, ClientThatCannotStartLeavesThePlayerInTheLobby) {
    Player& player = launch(new_player({}, std::make_unique<ListeningOnly>(internet.join("192.168.1.2"))));
    press(player, "Join Wifi Lan Server");
    announce_game(1);
    press(player, "Server: 1");
    press(player, "OK");
    tap(player, key_of('1'));
    press(player, "OK");

    // The two messages differ because the button and the number key report the same failure in
    // their own words.
    EXPECT_THAT(player.messages(), ElementsAre("Could not start client! Make sure you are on Wifi!",
                                               "Could not start client! Check your network configuration!"));
    EXPECT_EQ(player.room(), Room::rm_lan_lobby);
}

TEST_F(Lobbies, SecondJoinerIsRefusedAndStartsOver) {
    Player& hoster = host(launch());
    Player& joiner = launch();
    join(joiner);

    Player& latecomer = launch();
    run_until([&] {
        // Checked at every step: the full game must never let the third player in while the
        // attempt runs towards its failure.
        EXPECT_FALSE(support::head_for_joining(latecomer.device, *latecomer.game));
        return latecomer.shows(connection_failed);
    });
    press(latecomer, "OK");
    EXPECT_EQ(latecomer.room(), Room::rm_Ulv_Intro);
    wait_for(latecomer, Room::rm_main_menu);
    EXPECT_THAT(latecomer.messages(), ElementsAre(connection_failed));

    run(10 * steps_per_second);
    EXPECT_EQ(players_in_game(hoster), 2u);
    EXPECT_TRUE(joiner.game->state().zelt_object.zelt_clientIsConnected());
    EXPECT_THAT(hoster.messages(), IsEmpty());
    EXPECT_THAT(joiner.messages(), IsEmpty());
}

}  // namespace
}  // namespace kestrelan::frontend
