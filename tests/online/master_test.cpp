/*
 * Checks the master server from outside, byte for byte, over a simulated internet. Puppets
 * register games and ask for lists or hosts over TCP, and their UDP lines show the master from
 * which port each machine is seen. It answers with `\xF9` before a list, `\xFF` before an address
 * and port, or `\xFE` where the address has no game. The `Master` tests share a `Scene`, whose
 * `run` moves time on after each batch of calls. The `MasterRounds` tests drive a server
 * themselves to pick its exact times, and the `Registration` test turns the roles round, with a
 * puppet as master and a real host calling it.
 */
#include <gmock/gmock.h>

#include <map>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// The `s` suffix keeps the NUL bytes that end requests and fields. The two endpoints below are put
// together from pieces because `\xFF` would swallow the digits after it as part of its hex escape,
// and `\0` before 40000 would be read as the octal escape `\04`.
const std::string wish_to_join = "connect\n203.0.113.1\n\0"s;
const std::string host_at_40000 = "\xFF"s + "203.0.113.1\0"s + "40000\0"s;
const std::string joiner_at_4000 = "\xFF"s + "192.0.2.9\0"s + "4000\0"s;

struct Master : testing::Test {
    Master() { scene.start_master(); }

    /// Sends only the TCP block.
    Puppet& register_game(const Endpoint& at, const std::string& name = "Den", const std::string& key = "7000") {
        auto& host = scene.add_puppet(at);
        host.call(master_endpoint, registration_block({"kestrelan_100", name, "", key, "", "", "", "7000"}));
        scene.run();
        return host;
    }

    // Returns the live text of the joiner's newest call, after a single frame. A test may
    // therefore bind the reference, run on, and read an answer that comes later, provided the
    // joiner makes no other call in between.
    const std::string& answer_to(const std::string& request) {
        joiner.call(master_endpoint, request);
        scene.run();
        return joiner.streams.back().heard;
    }

    // Gives "no list" when nothing arrives in time, so that a missing list can't pass for an empty
    // one in tests that expect `IsEmpty`. Field 2 of an entry is the name given to
    // `register_game`.
    std::vector<std::string> names_listed(const ListQuery& query = {}) {
        browser.nubra.nubra_downloadServerList(query);
        std::vector<std::string> names;
        if (!scene.run_until([&] { return browser.nubra.nubra_downloadlist() != nullptr; }, 5)) return {"no list"};
        for (const auto& entry : *browser.nubra.nubra_downloadlist()) names.push_back(entry.data(2));
        return names;
    }

    /// From another socket of the joiner's machine.
    void send_line_from(std::uint16_t port) {
        // The socket goes into `other_sockets` so that it stays open after the call and a test can
        // send from the same port again.
        other_sockets.push_back(joiners_machine->open_udp({"", port}));
        other_sockets.back()->send(master_endpoint, "connect\n\0"s);
    }

    // Must stay the first member: the puppets, the browser and the joiner's machine are
    // initialised from it in order of declaration. The constructor's body starts the master after
    // all of them.
    Scene scene;
    Puppet& joiner = scene.add_puppet({"192.0.2.9", 4000});
    Player& browser = scene.add_player("192.0.2.10");
    std::unique_ptr<platform::Network> joiners_machine = scene.internet.join("192.0.2.9");
    std::vector<std::unique_ptr<platform::UdpSocket>> other_sockets;
};

// The name tries what JSON must escape, a line break and quotes, and a byte that isn't UTF-8,
// which comes back as the replacement character. The `ip` is where the call came from, as the
// block doesn't contain it. The final NUL is added as a `char`, since a C string would end before
// it.
TEST_F(Master, ListsAGameAsJson) {
    register_game({"203.0.113.1", 40000}, "Two\n\"lines\" \xFF");
    EXPECT_EQ(answer_to(list_request({})),
              "\xF9"s +
                  R"({"default":[{"data1":"kestrelan_100","data2":"Two\n\"lines\" �","data3":"","data4":"7000",)" +
                  R"("data5":"","data6":"","data7":"","data8":"7000","ip":"203.0.113.1"}]})" + '\0');
}

TEST_F(Master, FiltersSortsAndLimitsTheList) {
    register_game({"203.0.113.1", 1}, "Bea");
    register_game({"203.0.113.2", 1}, "Cy", "70001");
    register_game({"203.0.113.3", 1}, "Al");

    // Without a sort key the order is that of registration, newest first. With `data2` it is by
    // name, descending unless asked otherwise: Cy, Bea, Al, cut to two.
    EXPECT_THAT(names_listed(), ElementsAre("Al", "Cy", "Bea"));
    EXPECT_THAT(names_listed({.direction = "ASC"}), ElementsAre("Bea", "Cy", "Al"));
    EXPECT_THAT(names_listed({.limit = "2", .sort_key = "data2"}), ElementsAre("Cy", "Bea"));
    // An empty filter matches anything, and the fourth is compared with the whole key: Cy's 70001
    // doesn't match 7000, although it begins with it.
    EXPECT_THAT(names_listed({.filters = {"kestrelan_100", "", "", "7000"}}), ElementsAre("Al", "Bea"));
    EXPECT_THAT(names_listed({.filters = {"another game"}}), IsEmpty());

    // Of an address with several, its newest comes in turn with the first of each other.
    register_game({"203.0.113.2", 2}, "Di");
    register_game({"203.0.113.2", 3}, "Ed");
    EXPECT_THAT(names_listed({.limit = "3"}), ElementsAre("Ed", "Al", "Bea"));
    EXPECT_THAT(names_listed({.limit = "4", .direction = "ASC"}), ElementsAre("Bea", "Cy", "Al", "Di"));
}

TEST_F(Master, ForgetsAGameThatHangsUpOrFallsSilent) {
    auto& leaving = register_game({"203.0.113.1", 1}, "Leaving");
    auto& alive = register_game({"203.0.113.2", 1}, "Alive");
    register_game({"203.0.113.3", 1}, "Silent");
    EXPECT_THAT(names_listed(), ElementsAre("Silent", "Alive", "Leaving"));

    // Dropping the connection is how a game hangs up. The master then answers a joiner of that
    // address with `\xFE`, as for an address without a game.
    leaving.streams[0].connection.reset();
    EXPECT_THAT(names_listed(), ElementsAre("Silent", "Alive"));
    EXPECT_EQ(answer_to(wish_to_join), "\xFE");

    // Four rounds make 720 s. Alive is quiet for about 180 s at a stretch, which the master puts
    // up with, while Silent says nothing through all of them and is dropped.
    for (int i = 0; i < 4; ++i) {
        scene.run(seconds(180));
        alive.streams[0].connection->send("ping\n\0"s);
    }
    EXPECT_THAT(names_listed(), ElementsAre("Alive"));
}

TEST_F(Master, IntroducesTheTwoWhenTheirUdpLinesComeFirst) {
    // The line comes from port 40000 but the registration from another puppet, on port 1. The
    // answer can name 40000 only if the master matches the two by address.
    scene.add_puppet({"203.0.113.1", 40000}).udp->send(master_endpoint, "reg\n\0"s);
    joiner.udp->send(master_endpoint, "connect\n\0"s);
    scene.run(10);
    auto& host = register_game({"203.0.113.1", 1});

    EXPECT_EQ(answer_to(wish_to_join), host_at_40000);
    EXPECT_EQ(host.streams[0].heard, joiner_at_4000);
}

TEST_F(Master, IntroducesTheTwoWhenTheirUdpLinesComeLast) {
    auto& host = register_game({"203.0.113.1", 40000});
    scene.run(10);
    host.udp->send(master_endpoint, "reg\n\0"s);
    // Bound by reference, as the text is compared only after the later frames. The joiner's own
    // line follows ten frames after its request, and the host must still be told of port 4000.
    const auto& answer = answer_to(wish_to_join);
    scene.run(10);
    joiner.udp->send(master_endpoint, "connect\n\0"s);
    scene.run(seconds(2));

    EXPECT_EQ(answer, host_at_40000);
    EXPECT_EQ(host.streams[0].heard, joiner_at_4000);
}

TEST_F(Master, NamesTheHostedPortWhenBothUdpLinesAreLost) {
    auto& host = register_game({"203.0.113.1", 40000});
    const auto& answer = answer_to(wish_to_join);
    // One second is how long the master waits for a UDP line, and the extra frame lets the answer
    // arrive. It then names the port from the registration, 7000. The host hears nothing, because
    // no line showed the joiner's port.
    scene.run(seconds(1) + 1);

    EXPECT_EQ(answer, "\xFF"s + "203.0.113.1\0"s + "7000\0"s);
    EXPECT_THAT(host.streams[0].heard, IsEmpty());
}

TEST_F(Master, HangsUpOnGarbageAndOnThoseWhoDawdle) {
    register_game({"203.0.113.1", 1});
    const auto endless = "reg2\n\0"s + std::string(5000, 'x');
    // Each text goes by UDP as well, which the master has to survive, and by TCP, where it must
    // hang up within the one frame that `answer_to` runs. The last is two valid requests in one
    // call, which is one too many.
    for (const auto& garbage : {"GET /\n\0"s, "\0"s, "ping\n\0"s, endless, wish_to_join + wish_to_join}) {
        joiner.udp->send(master_endpoint, garbage);
        answer_to(garbage);
        EXPECT_TRUE(joiner.streams.back().closed) << garbage.substr(0, 20);
    }

    // A game sends its whole request at once. An answer, which may wait a second for a UDP line, is left to the peer
    // to hang up on once it has it all, or for 10 s.
    const std::vector<std::pair<std::string, int>> calls = {
        {"reg2\n\0"s, 1}, {""s, 1}, {list_request({}), 10}, {wish_to_join, 11}};
    // The two checks close in on the limit from both sides. `answer_to` has run one frame, so the
    // call must still be open 4 frames before its time and be closed 6 frames after it. A joiner
    // gets 11 s: the second of waiting for a UDP line, then 10 s to hang up.
    for (const auto& [request, hung_up_after] : calls) {
        answer_to(request);
        scene.run(seconds(hung_up_after) - 5);
        EXPECT_FALSE(joiner.streams.back().closed) << request;
        scene.run(10);
        EXPECT_TRUE(joiner.streams.back().closed) << request;
    }
    EXPECT_EQ(joiner.streams.back().heard, "\xFF"s + "203.0.113.1\0"s + "7000\0"s);
    EXPECT_THAT(names_listed(), ElementsAre("Den"));
}

TEST_F(Master, KeepsNoMoreOfWhatAGameSaysThanAKeepalive) {
    auto& split = register_game({"203.0.113.1", 1}, "Split");
    auto& chatty = register_game({"203.0.113.2", 1}, "Chatty");
    // A keepalive may arrive in pieces, so the master has to hold its start until the rest comes.
    // Chatty sends 17 bytes without an end, more than the 6 of `ping\n\0`, and is cut off.
    split.streams[0].connection->send("pi"s);
    chatty.streams[0].connection->send(std::string(17, 'p'));
    scene.run();
    split.streams[0].connection->send("ng\n\0"s);
    scene.run();
    EXPECT_FALSE(split.streams[0].closed);
    EXPECT_TRUE(chatty.streams[0].closed);
    EXPECT_THAT(names_listed(), ElementsAre("Split"));
}

TEST_F(Master, AnswersAJoinerThatAsksLateInItsCall) {
    register_game({"203.0.113.1", 40000});
    // Connects without a request, to send it half a second later. A call that says nothing is
    // ended after one second, yet here the answer is due a second after the request, some 1.5 s
    // into the call. The wait for a UDP line must therefore extend the call's time.
    joiner.streams.push_back({joiner.network->connect(master_endpoint)});
    scene.run(seconds(1) / 2);
    joiner.streams.back().connection->send(wish_to_join);
    scene.run(seconds(1) + 2);
    EXPECT_EQ(joiner.streams.back().heard, "\xFF"s + "203.0.113.1\0"s + "7000\0"s);
}

TEST_F(Master, GivesEachAddressAFewListsAtOnceAndTwoASecond) {
    register_game({"203.0.113.1", 1});
    // Counts over all calls that the asker has made so far, so the expected numbers add up from
    // one use to the next.
    const auto lists_for = [&](Puppet& asker, int calls) {
        for (int i = 0; i < calls; ++i) asker.call(master_endpoint, list_request({}));
        scene.run(2);
        return std::ranges::count_if(asker.streams, [](const auto& call) { return call.heard.starts_with("\xF9"); });
    };
    EXPECT_EQ(lists_for(joiner, 20), 8);
    // `lists_for` has already run 2 of the frames, so 2 s lie between the two batches. At two
    // lists a second that allows 4 more, and the other 16 calls get none.
    scene.run(seconds(2) - 2);
    EXPECT_EQ(lists_for(joiner, 20), 8 + 4);
    EXPECT_EQ(lists_for(scene.add_puppet({"192.0.2.11", 4000}), 3), 3);
    EXPECT_THAT(names_listed(), ElementsAre("Den"));
    // A quiet address saves up no more than its few at once.
    scene.run(seconds(30));
    EXPECT_EQ(lists_for(joiner, 8), 8 + 4 + 8);
    // Thirty seconds would have earned 60 lists, but just 8 were saved up. The line before has
    // spent them, so these 8 calls add nothing.
    EXPECT_EQ(lists_for(joiner, 8), 8 + 4 + 8);
}

TEST_F(Master, SendsAJoinerToTheNewestGameOfItsHostsAddress) {
    // A host restarted behind a router leaves its old registration open until the master forgets it.
    auto& old = scene.add_puppet({"203.0.113.1", 40000});
    old.call(master_endpoint, registration_block({"kestrelan_100", "Den", "", "7000", "", "", "", "7000"}));
    scene.run(10);
    auto& restarted = scene.add_puppet({"203.0.113.1", 40001});
    restarted.call(master_endpoint, registration_block({"kestrelan_100", "Den", "", "7001", "", "", "", "7001"}));
    scene.run(10);
    joiner.udp->send(master_endpoint, "connect\n\0"s);
    // The joiner's line is already in, and the answer is expected within a single frame, although
    // neither host has sent a line by UDP. It names the port that the newer registration gave.
    EXPECT_EQ(answer_to(wish_to_join), "\xFF"s + "203.0.113.1\0"s + "7001\0"s);
    EXPECT_THAT(old.streams[0].heard, IsEmpty());
    EXPECT_EQ(restarted.streams[0].heard, joiner_at_4000);
}

TEST_F(Master, BelievesAHostsPortOnlyWhenNoOtherCameFromItsAddress) {
    // The hosted port, 7000, stands in wherever the lines disagree: lines before the registration, and after it.
    const std::vector<std::pair<std::vector<std::uint16_t>, std::string>> cases = {
        {{40000}, "40000"}, {{40000, 40000}, "40000"}, {{40000, 40001}, "7000"}, {{40000, 40001, 40000}, "7000"}};
    // A fresh address for each of the eight runs keeps the lines and registrations of one case out
    // of the next.
    std::uint8_t host = 1;
    for (const bool lines_first : {true, false}) {
        for (const auto& [ports, named] : cases) {
            const std::string address = "203.0.113." + std::to_string(host++);
            SCOPED_TRACE(address);
            const auto machine = scene.internet.join(address);
            std::map<std::uint16_t, std::unique_ptr<platform::UdpSocket>> sockets;
            if (!lines_first) register_game({address, 1});
            for (const auto port : ports) {
                // A port that comes twice in a case must send from the same socket. In the last
                // case, 40000 speaks again after 40001, and the answer is still 7000: once two
                // ports were seen, a repeat doesn't settle it.
                auto& socket = sockets[port];
                if (!socket) socket = machine->open_udp({"", port});
                socket->send(master_endpoint, "reg\n\0"s);
                scene.run();
            }
            if (lines_first) register_game({address, 1});
            joiner.udp->send(master_endpoint, "connect\n\0"s);
            EXPECT_EQ(answer_to("connect\n" + address + "\n\0"s), "\xFF" + address + '\0' + named + '\0');
        }
    }
}

TEST_F(Master, TellsTheHostOfTheNewestLineOfAnAddressThatSentMany) {
    auto& host = register_game({"203.0.113.1", 40000});
    for (std::uint16_t port = 5001; port <= 5040; ++port) send_line_from(port);
    // Lets the forty lines arrive before the joiner's own, so that port 4000 is the newest of them
    // all.
    scene.run();
    joiner.udp->send(master_endpoint, "connect\n\0"s);
    answer_to(wish_to_join);
    // Where none sends again, the newest is the best guess once the joiner's wait is over.
    scene.run(seconds(1));
    EXPECT_EQ(host.streams[0].heard, joiner_at_4000);
}

TEST_F(Master, TellsTheHostEachPortThatSendsAgainAfterTheRequestTheLastToAppearFirst) {
    auto& host = register_game({"203.0.113.1", 40000});
    host.udp->send(master_endpoint, "reg\n\0"s);
    // Ports that sent twice before the joiner asked, as anyone's can, and then fell silent.
    for (std::uint16_t port = 5001; port <= 5003; ++port) {
        send_line_from(port);
        other_sockets.back()->send(master_endpoint, "connect\n\0"s);
    }
    scene.run();
    joiner.udp->send(master_endpoint, "connect\n\0"s);
    scene.run();
    answer_to(wish_to_join);
    // The joiner's line again, and those of another joiner of its address, which came after it.
    const auto other_joiner = joiners_machine->open_udp({"", 4001});
    other_joiner->send(master_endpoint, "connect\n\0"s);
    // Port 4001 first appears after the request, so it takes this second line to count as sending
    // again. Port 4000 had appeared before, and one more line is enough. 4001 appeared last and is
    // told first, while 5001 to 5003 aren't told at all.
    other_joiner->send(master_endpoint, "connect\n\0"s);
    joiner.udp->send(master_endpoint, "connect\n\0"s);
    scene.run(seconds(1));
    EXPECT_EQ(host.streams[0].heard, "\xFF"s + "192.0.2.9\0"s + "4001\0"s + joiner_at_4000);
}

TEST_F(Master, TellsAHostOfAJoinersAddressOnceInEachAttempt) {
    auto& host = register_game({"203.0.113.1", 40000});
    host.udp->send(master_endpoint, "reg\n\0"s);
    const auto ask_from = [&](std::uint16_t port) {
        send_line_from(port);
        return answer_to(wish_to_join);
    };

    // Each port sends its line just before asking. All twenty requests are answered, but they fall
    // within one attempt, so the host hears of 4001 alone. Five seconds later a new attempt
    // begins, and 4021 is told.
    for (std::uint16_t port = 4001; port <= 4020; ++port) EXPECT_EQ(ask_from(port), host_at_40000);
    EXPECT_EQ(host.streams[0].heard, "\xFF"s + "192.0.2.9\0"s + "4001\0"s);
    scene.run(seconds(5));
    ask_from(4021);
    EXPECT_EQ(host.streams[0].heard, "\xFF"s + "192.0.2.9\0"s + "4001\0"s + "\xFF"s + "192.0.2.9\0"s + "4021\0"s);
}

TEST(MasterRounds, AnswersAJoinerWhoseCallWouldRunOutInTheSameRound) {
    // The master's rounds come when its sockets are ready, not on a grid: here one comes 1 ms past both times.
    sim::Internet internet;
    const auto network = internet.join(master_endpoint.address);
    master::Server server(*network, master_endpoint);
    Puppet host(internet.join("203.0.113.1"), 40000);
    Puppet joiner(internet.join("192.0.2.9"), 4000);
    const auto round = [&](master::Time now) {
        internet.advance();
        server.serve(now);
        host.poll();
        joiner.poll();
    };
    host.call(master_endpoint, registration_block({"kestrelan_100", "Den", "", "7000", "", "", "", "7000"}));
    round(0ms);
    joiner.call(master_endpoint, wish_to_join);
    round(10ms);
    // The joiner called in the round at 10 ms, so its second of waiting for a UDP line and its
    // second of call time both end at 1010 ms. The server has to send the answer before it
    // considers hanging up.
    round(1011ms);
    round(1012ms);
    EXPECT_EQ(joiner.streams.at(0).heard, "\xFF"s + "203.0.113.1\0"s + "7000\0"s);
}

/// The simulated network, whose listener tells which addresses the master keeps apart.
class KeepingApart final : public platform::Network {
public:
    // Passes everything on to the wrapped network, except that its listeners note what they are
    // told in `kept_apart`. They hold a reference to that vector, so this object must outlive the
    // server that listens through it.
    explicit KeepingApart(std::unique_ptr<platform::Network> network) : network_(std::move(network)) {}

    std::unique_ptr<platform::UdpSocket> open_udp(const Endpoint& local) override { return network_->open_udp(local); }
    std::unique_ptr<platform::TcpConnection> connect(const Endpoint& to) override { return network_->connect(to); }
    std::unique_ptr<platform::TcpListener> listen(const Endpoint& local) override {
        return std::make_unique<Listener>(network_->listen(local), kept_apart);
    }
    void poll(std::vector<platform::NetworkEvent>& events) override { network_->poll(events); }

    std::vector<std::string> kept_apart;

private:
    class Listener final : public platform::TcpListener {
    public:
        Listener(std::unique_ptr<platform::TcpListener> listener, std::vector<std::string>& kept_apart)
            : listener_(std::move(listener)), kept_apart_(kept_apart) {}

        platform::SocketId id() const override { return listener_->id(); }
        std::unique_ptr<platform::TcpConnection> accept() override { return listener_->accept(); }
        // Replaces the whole list, so `kept_apart` shows the latest state. The wrapped listener
        // isn't told, and calls from these addresses go on reaching the server.
        void keep_apart(const std::vector<std::string>& addresses) override { kept_apart_ = addresses; }

    private:
        std::unique_ptr<platform::TcpListener> listener_;
        std::vector<std::string>& kept_apart_;
    };

    std::unique_ptr<platform::Network> network_;
};

TEST(MasterRounds, KeepsApartAnAddressThatCallsBeyondItsShareOrAsksBeyondItsBudgetUntilItHasBeenQuiet) {
    sim::Internet internet;
    KeepingApart network(internet.join(master_endpoint.address));
    master::Server server(network, master_endpoint);
    Puppet lobby(internet.join("192.0.2.10"), 4000);
    Puppet lister(internet.join("192.0.2.11"), 4000);  // One list after the other.
    Puppet idler(internet.join("192.0.2.12"), 4000);   // Many calls at once that say nothing.
    master::Time now{};
    const auto round = [&] {
        internet.advance();
        server.serve(now += 10ms);
        for (Puppet* puppet : {&lobby, &lister, &idler}) puppet->poll();
    };
    for (int i = 0; i < 3; ++i) lobby.call(master_endpoint, list_request({}));
    for (int i = 0; i < 8; ++i) idler.call(master_endpoint, "");
    // Eight lists one after the other and eight silent calls at once are just within what an
    // address may have. The rounds take 80 ms in all, too short to earn another list at two a
    // second, so the ninth of either kind goes beyond.
    for (int i = 0; i < 8; ++i, round()) lister.call(master_endpoint, list_request({}));
    EXPECT_THAT(network.kept_apart, IsEmpty());

    lister.call(master_endpoint, list_request({}));
    idler.call(master_endpoint, "");
    round();
    EXPECT_THAT(network.kept_apart, UnorderedElementsAre("192.0.2.11", "192.0.2.12"));
    EXPECT_THAT(lister.streams.back().heard, IsEmpty());

    // The quiet time counts from this round. At exactly 10 s both addresses are still kept apart,
    // and two rounds of 10 ms later neither is.
    const master::Time crowded = now;
    while (now < crowded + 10s) round();
    EXPECT_THAT(network.kept_apart, SizeIs(2));
    round();
    round();
    EXPECT_THAT(network.kept_apart, IsEmpty());
}

TEST(Registration, ComesBackAtOnceWhenTheMasterHangsUpAndThenAfterPausesOfAtMostFiveSeconds) {
    Scene scene;
    auto& master = scene.add_puppet(master_endpoint);
    scene.add_host("203.0.113.1");
    std::vector<long> registered_after;  // Frames from each hang-up to the registration that the master hears.
    for (int hang_up = 0; hang_up < 8; ++hang_up) {
        scene.run();
        const auto calls = master.streams.size();
        master.streams.back().connection.reset();
        // Starts at 1, so a registration heard after a single frame counts as 2. The limit of 10 s
        // makes a host that never returns fail the comparison instead of hanging the test.
        long steps = 1;
        for (; master.streams.size() == calls && steps <= seconds(10); ++steps) scene.run();
        registered_after.push_back(steps);
    }
    // Less those 2, the pauses are 0, 60, 120, 240 and then 300 frames: none, 1 s, 2 s, 4 s, and 5
    // s where doubling would give 8.
    EXPECT_THAT(registered_after, ElementsAre(2, 62, 122, 242, 302, 302, 302, 302));

    // A registration that lasted is no flood's doing: the next hang-up is answered at once again.
    scene.run(seconds(30));
    master.streams.back().connection.reset();
    scene.run(2);
    // The first registration, eight after the hang-ups in the loop, and this one.
    EXPECT_THAT(master.streams, SizeIs(10));
}

TEST_F(Master, BoundsTheGamesOfOneAddressAndTheSizeOfAnEntry) {
    // The oldest make way: a host that restarts behind a router may leave registrations that nobody ends.
    for (int port = 1; port <= 40; ++port) register_game({"203.0.113.1", std::uint16_t(port)}, std::to_string(port));
    // Of 40 registrations the newest 16 stay, which are 40 down to 25.
    const auto listed = names_listed();
    EXPECT_THAT(listed, SizeIs(16));
    EXPECT_EQ(listed.front(), "40");
    EXPECT_EQ(listed.back(), "25");

    // A name of 100 letters of four bytes is the longest that the game writes; much more is no game's.
    std::string birds;
    for (int i = 0; i < 100; ++i) birds += "\xF0\x9F\x90\xA6";
    auto& honest = register_game({"203.0.114.1", 1}, birds);
    auto& huge = register_game({"203.0.114.2", 1}, std::string(2000, '\1'));
    scene.run();
    EXPECT_FALSE(honest.streams[0].closed);
    EXPECT_TRUE(huge.streams[0].closed);
    EXPECT_THAT(names_listed(), SizeIs(17));

    // However many addresses register, the table keeps its bound: for the usual open files, 496 games.
    for (int i = 0; i < 500; ++i) {
        register_game({"203.0." + std::to_string(115 + i / 250) + "." + std::to_string(i % 250 + 1), 1}, "Crowd");
    }
    EXPECT_THAT(names_listed(),
                SizeIs(net::tables::master::bounds(net::tables::master::usual_open_files).games.capacity));
}

}  // namespace
}  // namespace kestrelan::online
