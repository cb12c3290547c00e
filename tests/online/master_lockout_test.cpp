// Strangers who flood the master while an honest host and joiner, each behind a router, find each other through it.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "scene.hpp"

namespace kestrelan::online {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
namespace bounds = net::tables::master;

const std::string host_router = "203.0.113.1";
// Of a machine such as a master runs on today; the master raises its limit this far.
constexpr std::size_t todays_open_files = 1 << 20;

/// The addresses of the strangers; none stands behind a router.
std::string stranger(int number) {
    return "100." + std::to_string(64 + number / 250) + "." + std::to_string(number % 250) + ".1";
}

/// A registration as the game sends it, but of a game that nobody hosts.
std::string false_registration(const std::string& name = "Not a game") {
    return registration_block({"kestrelan_100", name, "", "7000", "", "", "", "7000"});
}

/// Sends UDP lines to the master from so many addresses and ports, in turn, as anyone can who forges the sender.
class Forger {
public:
    Forger(sim::Internet& internet, std::vector<std::string> addresses, int ports, std::string line)
        : internet_(internet), addresses_(std::move(addresses)), ports_(ports), line_(std::move(line)) {}
    Forger(sim::Internet& internet, int addresses, std::string line)
        : Forger(internet, strangers(addresses), ports_per_address, std::move(line)) {}

    /// One frame's share of so many lines a second.
    void send(int per_second) {
        owed_ += per_second;
        for (; owed_ >= steps_per_second; owed_ -= steps_per_second, ++next_) {
            const auto& address = addresses_[next_ % addresses_.size()];
            const auto port = std::uint16_t(1024 + next_ / addresses_.size() % std::size_t(ports_));
            internet_.forge({{address, port}, master_endpoint, line_});
        }
    }

    static std::vector<std::string> strangers(int count) {
        std::vector<std::string> all;
        for (int i = 0; i < count; ++i) all.push_back(stranger(i));
        return all;
    }

private:
    static constexpr int ports_per_address = 16;

    sim::Internet& internet_;
    std::vector<std::string> addresses_;
    int ports_;
    std::string line_;
    std::size_t next_ = 0;
    int owed_ = 0;
};

/// Holds as many connections to the master as it is told from each of its addresses, and calls again a second after
/// the master hangs up, saying what it was made to say, or nothing; until it is told to stop calling.
class Hoarder {
public:
    Hoarder(sim::Internet& internet, int addresses, std::string request, int calls_per_address = 16, int first = 0)
        : request_(std::move(request)) {
        for (int i = 0; i < addresses; ++i) {
            auto& address = addresses_.emplace_back(Address{internet.join(stranger(first + i))});
            address.calls.resize(std::size_t(calls_per_address));
        }
    }

    void call_again() {
        for (auto& address : addresses_) {
            for (const auto& event : address.network->poll()) {
                if (event.type != platform::NetworkEvent::Type::closed &&
                    event.type != platform::NetworkEvent::Type::connect_failed)
                    continue;
                for (auto& call : address.calls) {
                    if (call.connection && call.connection->id() == event.socket) call = {nullptr, frame_ + pause};
                }
            }
            for (auto& call : address.calls) {
                if (call.connection || frame_ < call.again_at || stopped) continue;
                call.connection = address.network->connect(master_endpoint);
                if (!request_.empty()) call.connection->send(request_);
                ++calls_made;
            }
        }
        ++frame_;
    }

    /// Says this on every connection that it holds.
    void say(std::string_view text) {
        for (auto& address : addresses_) {
            for (auto& call : address.calls) {
                if (call.connection) call.connection->send(text);
            }
        }
    }

    /// The connections that it holds.
    int held() const {
        int count = 0;
        for (const auto& address : addresses_) {
            count +=
                int(std::ranges::count_if(address.calls, [](const Call& call) { return call.connection != nullptr; }));
        }
        return count;
    }

    long calls_made = 0;
    bool stopped = false;  // What it holds, it keeps.

private:
    static constexpr int pause = steps_per_second;

    struct Call {
        std::unique_ptr<platform::TcpConnection> connection;
        long again_at = 0;
    };
    struct Address {
        std::unique_ptr<platform::Network> network;
        std::vector<Call> calls{};
    };

    std::string request_;
    std::vector<Address> addresses_;
    long frame_ = 0;
};

/// Sends a request from each of its addresses so many times a second, each on a new connection, and hangs up on the
/// oldest when it holds more than it may; it reads nothing, and counts the answers that came.
class Caller {
public:
    Caller(sim::Internet& internet, int addresses, std::string request, int held_per_address, int first = 0)
        : request_(std::move(request)), held_(std::size_t(held_per_address)) {
        for (int i = 0; i < addresses; ++i) addresses_.push_back({internet.join(stranger(first + i))});
    }

    void call(int per_second) {
        owed_ += per_second;
        for (; owed_ >= steps_per_second; owed_ -= steps_per_second) {
            auto& address = addresses_[next_++ % addresses_.size()];
            address.calls.push_back(address.network->connect(master_endpoint));
            address.calls.back()->send(request_);
            if (address.calls.size() > held_) address.calls.pop_front();
            ++calls_made;
        }
        for (auto& address : addresses_) {
            for (const auto& event : address.network->poll()) {
                if (event.type == platform::NetworkEvent::Type::stream_data) answers += long(event.data.size());
            }
        }
    }

    long calls_made = 0;
    long answers = 0;  // In bytes.

private:
    struct Address {
        std::unique_ptr<platform::Network> network;
        std::deque<std::unique_ptr<platform::TcpConnection>> calls{};
    };

    std::string request_;
    std::size_t held_;
    std::vector<Address> addresses_;
    std::size_t next_ = 0;
    int owed_ = 0;
};

/// The host's and the joiner's homes, as the master sees them; each router lets in only what answers its own side.
struct Homes {
    explicit Homes(std::size_t open_files = bounds::usual_open_files, std::uint64_t seed = 1) : scene(seed) {
        scene.internet.link = {.delay = 40ms, .jitter = 20ms};
        scene.internet.add_router({.address = host_router, .inside = "192.168.1."});
        scene.internet.add_router({.address = "192.0.2.1", .inside = "192.168.2."});
        scene.start_master(open_files);
        // The router keeps the port of the joiner's game socket, from which it sends its lines to the master.
        scene.internet.intercept = [this](const sim::Datagram& datagram) {
            if (datagram.from.address == "192.168.2.2" && datagram.data == "connect\n\0"s) port = datagram.from.port;
            if (datagram.from.address == "192.168.1.2" && datagram.data == "\xFD"s) punched.insert(datagram.to);
            if (datagram.from.address == "192.168.1.2" && datagram.data == "reg\n\0"s) ++registrations;
            return false;
        };
    }

    /// The public port of the joiner's game socket.
    std::uint16_t joiner_port() const { return port; }

    /// Frames of the attack, which goes on while the honest play.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            attack();
            scene.run();
        }
    }
    bool run_until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) run(1);
        return done();
    }

    /// Whether the joiner's lobby, asking again each second as a player would, lists the host's game within so long.
    bool listed_within(int frames) {
        for (int asked = 0; asked < frames; asked += steps_per_second) {
            joiner.nubra.nubra_downloadServerList({.filters = {"kestrelan_100"}});
            for (int frame = 0; frame < steps_per_second; ++frame) {
                run(1);
                const auto* list = joiner.nubra.nubra_downloadlist();
                if (list && std::ranges::any_of(*list, [](const auto& game) { return game.ip == host_router; })) {
                    return true;
                }
                if (list) joiner.nubra.nubra_downloadServerList({.filters = {"kestrelan_100"}});
            }
        }
        return false;
    }

    /// The host starts once the attack is in full swing; the joiner lists the games, and joins the host's.
    void host_and_join(int warm_up = seconds(2)) {
        run(warm_up);
        host = &scene.add_host("192.168.1.2");
        run(seconds(1));

        joiner.nubra.nubra_downloadServerList({.filters = {"kestrelan_100"}});
        listed = run_until([&] { return joiner.nubra.nubra_downloadlist() != nullptr; }, seconds(2)) &&
                 std::ranges::any_of(*joiner.nubra.nubra_downloadlist(),
                                     [](const net::ServerEntry& game) { return game.ip == host_router; });
        joiner.engine.zelt_clientStart(host_router, 0);
        // The joiner waits up to 2 s for the master's answer; the host hears of the joiner only through the master.
        greeted = run_until([&] { return joiner.greeted(); }, seconds(2));
    }

    Scene scene;
    std::function<void()> attack = [] {};
    Player* host = nullptr;
    Player& joiner = scene.add_player("192.168.2.2");
    bool listed = false;
    bool greeted = false;
    std::uint16_t port = 0;
    std::set<Endpoint> punched;  // By the host.
    int registrations = 0;       // Of the host, each with its UDP line.
};

TEST(MasterUnderAttack, ForgedConnectLinesDoNotCrowdOutTheJoinersOwn) {
    // A thousand and a bit once filled the master's table of lines, which last 4 s; 100,000 a second from thousands of
    // addresses fill the one that it has now; and ten times as many.
    struct Flood {
        int addresses;
        int per_second;
    };
    for (const Flood flood : {Flood{320, 1'200}, Flood{320, 12'000}, Flood{5'000, 100'000}, Flood{5'000, 1'000'000}}) {
        const int addresses = flood.addresses;
        const int per_second = flood.per_second;
        SCOPED_TRACE(testing::Message() << per_second << " lines a second from " << addresses << " addresses");
        Homes homes;
        Forger forger(homes.scene.internet, addresses, "connect\n\0"s);
        homes.attack = [&] { forger.send(per_second); };
        homes.host_and_join(seconds(1));
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
    }
}

TEST(MasterUnderAttack, IdleConnectionsDoNotShutOutTheHonest) {
    // 57 addresses of 16 connections each once held all 900 places; and ten times as many.
    for (const int addresses : {57, 570}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Homes homes;
        Hoarder hoarder(homes.scene.internet, addresses, "");
        homes.attack = [&] { hoarder.call_again(); };
        homes.host_and_join();
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
        EXPECT_GE(hoarder.calls_made, addresses * 16 * 3);
    }
}

TEST(MasterUnderAttack, FalseRegistrationsDoNotShutOutTheHonest) {
    // 912 registrations once took all the places, those of list and connect requests too; and ten times as many.
    for (const int addresses : {57, 570}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Homes homes;
        Hoarder hoarder(homes.scene.internet, addresses, false_registration());
        homes.attack = [&] { hoarder.call_again(); };
        homes.host_and_join();
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
        EXPECT_GE(hoarder.calls_made, addresses * 16);
    }
}

TEST(MasterUnderAttack, IdleRegistrationsFromManyAddressesLeaveRoomForANewHost) {
    // 640 addresses of one idle registration each once took every place; and ten times as many.
    for (const int addresses : {640, 6'400}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Homes homes(todays_open_files);
        Hoarder hoarder(homes.scene.internet, addresses, false_registration(), 1);
        homes.attack = [&] { hoarder.call_again(); };
        homes.run(seconds(3));
        homes.host = &homes.scene.add_host("192.168.1.2");
        EXPECT_TRUE(homes.listed_within(seconds(5)));
        homes.joiner.engine.zelt_clientStart(host_router, 0);
        EXPECT_TRUE(homes.run_until([&] { return homes.joiner.greeted(); }, seconds(2)));
        EXPECT_GE(hoarder.calls_made, addresses);
    }
}

TEST(MasterUnderAttack, AHostPushedOutByAFloodIsListedAgainSoonAfterItEnds) {
    // On a machine that lets the master open no more than the usual files, 640 addresses that register again whenever
    // they are pushed out take every place in turn, the honest host's too; and ten times as many.
    for (const int addresses : {640, 6'400}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Homes homes;
        Hoarder hoarder(homes.scene.internet, addresses, false_registration(), 1);
        homes.attack = [&] { hoarder.call_again(); };
        homes.run(seconds(2));
        homes.host = &homes.scene.add_host("192.168.1.2");
        homes.run(seconds(10));
        hoarder.stopped = true;
        EXPECT_TRUE(homes.listed_within(seconds(10)));
    }
}

TEST(MasterUnderAttack, HugeEntriesDoNotHideTheHonestGame) {
    std::string largest(bounds::max_entry_bytes, '\1');
    while (master::Game(stranger(0), {"kestrelan_100", largest, "", "7000", "", "", "", "7000"}, 1).entry.size() >
           bounds::max_entry_bytes) {
        largest.pop_back();
    }
    struct Flood {
        int addresses;
        std::string name;
    };
    // One address with 16 entries of 120 KiB once hid the honest game; then entries as large as the master takes, from
    // enough addresses to fill an answer twice over, and ten times as many; each registers anew twice a second.
    for (const Flood& flood : {Flood{1, std::string(4095, '\1')}, Flood{10, std::string(4095, '\1')},
                               Flood{16, largest}, Flood{160, largest}}) {
        const int addresses = flood.addresses;
        const std::string& name = flood.name;
        SCOPED_TRACE(testing::Message() << addresses << " addresses, " << name.size() << " bytes");
        Homes homes(todays_open_files);
        Caller caller(homes.scene.internet, addresses, false_registration(name), 16);
        homes.attack = [&] { caller.call(2 * addresses); };
        homes.run(seconds(9));
        homes.host = &homes.scene.add_host("192.168.1.2");
        EXPECT_TRUE(homes.listed_within(seconds(5)));
        homes.run(seconds(2));
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(homes.listed_within(1)) << i;
    }
}

TEST(MasterUnderAttack, ListRequestsFromEightAddressesLeaveTheHonestTheirs) {
    // 5,300 requests a second, each hung up on at once, for as large an answer as there is; and ten times as many.
    for (const int per_second : {5'300, 53'000}) {
        SCOPED_TRACE(testing::Message() << per_second << " requests a second");
        Homes homes(todays_open_files);
        Caller registrar(homes.scene.internet, 16, false_registration(std::string(300, '\1')), 16, 100);
        Caller lister(homes.scene.internet, 8, list_request({}), 0);
        for (int i = 0; i < seconds(2); ++i) {
            registrar.call(16 * 16 / 2);
            homes.run(1);
        }
        homes.attack = [&] { lister.call(per_second); };
        homes.host_and_join();
        EXPECT_TRUE(homes.listed);
        EXPECT_TRUE(homes.greeted);
        EXPECT_GE(lister.calls_made, per_second * 3);
    }
}

/// What a host hears of the joiners that the master announces, and when.
struct Announced {
    void hear(const std::string& stream, long frame) {
        for (auto end = stream.find('\0', read); end != std::string::npos; end = stream.find('\0', read)) {
            texts.push_back(stream.substr(read, end - read));
            read = end + 1;
            if (texts.size() == 2) {
                frames[texts[0].substr(1)].push_back(frame);
                texts.clear();
            }
        }
    }
    /// The shortest time between two announcements of one address.
    long closest() const {
        long closest = std::numeric_limits<long>::max();
        for (const auto& [address, heard] : frames) {
            for (std::size_t i = 1; i < heard.size(); ++i) closest = std::min(closest, heard[i] - heard[i - 1]);
        }
        return closest;
    }

    std::size_t read = 0;
    std::vector<std::string> texts;
    std::map<std::string, std::vector<long>> frames;
};

TEST(MasterUnderAttack, StrangersAskingForTheHostDoNotCrowdOutTheAnnouncedJoiner) {
    // 70 addresses asked for the host every frame, each from a fresh port; and ten times as many.
    for (const int addresses : {70, 700}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Scene scene;
        scene.internet.link = {.delay = 40ms, .jitter = 20ms};
        scene.start_master(todays_open_files);
        auto& host = scene.add_puppet({host_router, 40000});
        host.call(master_endpoint, false_registration());
        host.udp->send(master_endpoint, "reg\n\0"s);
        Caller askers(scene.internet, addresses, connect_request_block(host_router), steps_per_second);
        Forger lines(scene.internet, Forger::strangers(addresses), 60'000, "connect\n\0"s);
        auto& joiner = scene.add_puppet({"192.0.2.9", 4000});
        Announced announced;
        long asked_at = 0;

        for (int frame = 0; frame < seconds(8); ++frame) {
            lines.send(addresses * steps_per_second);
            askers.call(addresses * steps_per_second);
            if (frame == seconds(3)) {
                asked_at = scene.internet.frame();
                joiner.udp->send(master_endpoint, "connect\n\0"s);
                joiner.call(master_endpoint, connect_request_block(host_router));
            }
            scene.run();
            announced.hear(host.streams[0].heard, scene.internet.frame());
        }
        EXPECT_GE(announced.frames.size(), std::size_t(addresses));
        EXPECT_GE(announced.closest(), seconds(5));
        ASSERT_TRUE(announced.frames.contains("192.0.2.9"));
        EXPECT_LE(announced.frames["192.0.2.9"].front() - asked_at, seconds(1) / 2);
        EXPECT_TRUE(joiner.streams[0].heard.starts_with("\xFF" + host_router + '\0'));
    }
}

TEST(MasterUnderAttack, JoinersAreAnsweredAtOnceWhileStrangersCallFasterThanTheMasterAccepts) {
    // 700 addresses asked for the host at 42,000 calls a second, more than the master could accept, and the queue of
    // everyone else's callers overflowed; and ten times as fast. Joiners ask all the while, also as long after the
    // attack began as the master forgets an address that has stopped calling.
    struct Flood {
        int addresses;
        int per_second;
        int seconds;
    };
    for (const Flood flood : {Flood{700, 42'000, 13}, Flood{700, 420'000, 3}}) {
        SCOPED_TRACE(testing::Message() << flood.per_second << " calls a second");
        Scene scene;
        scene.internet.link = {.delay = 40ms, .jitter = 20ms};
        scene.internet.accepts_a_second = 17'000;  // As the master took them from the queues during the attack.
        scene.start_master(todays_open_files);
        auto& host = scene.add_puppet({host_router, 40000});
        host.call(master_endpoint, false_registration());
        host.udp->send(master_endpoint, "reg\n\0"s);
        // Each address keeps its last 60 calls; an older one is hung up on, answered or not.
        Caller askers(scene.internet, flood.addresses, connect_request_block(host_router), 60);
        Forger lines(scene.internet, Forger::strangers(flood.addresses), 60'000, "connect\n\0"s);

        std::vector<std::pair<Puppet*, long>> joiners;  // With the frame in which each asked.
        for (int frame = 0; frame < seconds(flood.seconds); ++frame) {
            lines.send(flood.per_second);
            askers.call(flood.per_second);
            if (frame >= seconds(2) && frame % (steps_per_second / 4) == 0) {
                auto& joiner = scene.add_puppet({"192.0.2." + std::to_string(1 + joiners.size()), 4000});
                joiner.udp->send(master_endpoint, "connect\n\0"s);
                joiner.call(master_endpoint, connect_request_block(host_router));
                joiners.emplace_back(&joiner, scene.internet.frame());
            }
            scene.run();
            for (auto& [joiner, asked] : joiners) {
                if (asked >= 0 && !joiner->streams[0].heard.empty()) {
                    EXPECT_LE(scene.internet.frame() - asked, seconds(1) / 2) << "asked in frame " << asked;
                    asked = -1;
                }
            }
        }
        EXPECT_GE(askers.calls_made, long(flood.per_second) * (flood.seconds - 1));
        for (const auto& [joiner, asked] : joiners) {
            if (asked >= 0 && scene.internet.frame() - asked > seconds(1) / 2)
                ADD_FAILURE() << "A joiner got no answer";
            if (asked < 0) {
                EXPECT_THAT(joiner->streams[0].heard, testing::StartsWith("\xFF"s + host_router));
            }
        }
    }
}

TEST(MasterUnderAttack, AnswersToListsLeaveWholeWhileStrangersHoldTheirs) {
    // 128 connections of 16 addresses that never read their lists once cut honest lists of 165 KB; and ten times as
    // many. Each address asks as often as the master lets it.
    for (const int addresses : {16, 160}) {
        SCOPED_TRACE(testing::Message() << addresses << " addresses");
        Scene scene;
        scene.start_master(todays_open_files);
        Caller registrar(scene.internet, 7, false_registration(std::string(1400, 'x')), 16, 1000);
        for (int i = 0; i < 7 * 16; ++i) {
            registrar.call(steps_per_second);
            scene.run();
        }
        Caller holder(scene.internet, addresses, list_request({}), 8);
        auto& honest = scene.add_puppet({"192.0.2.9", 4000});

        for (int list = 0; list < 3; ++list) {
            for (int i = 0; i < seconds(1); ++i) {
                holder.call(2 * addresses);
                scene.run();
            }
            honest.call(master_endpoint, list_request({}));
            for (int i = 0; i < seconds(5); ++i) {
                holder.call(2 * addresses);
                scene.run();
            }
            // The peer hangs up once it has all; until then the master keeps the connection, however slow the line.
            const auto& answer = honest.streams.back();
            EXPECT_FALSE(answer.closed) << list;
            EXPECT_GT(answer.heard.size(), 160'000U) << list;
            EXPECT_TRUE(answer.heard.ends_with("]}\0"s)) << list;
        }
    }
}

TEST(MasterUnderAttack, AJoinersOneLineIsPairedWhenForgedLinesFillTheTable) {
    Scene scene;
    scene.start_master(todays_open_files);
    auto& host = scene.add_puppet({host_router, 40000});
    host.call(master_endpoint, false_registration());
    // More senders than the table of lines holds, within the time for which it keeps them; and ten times as many.
    const auto places = bounds::bounds(todays_open_files).joiner_lines.capacity;
    for (const std::size_t lines : {places * 5 / 4, places * 25 / 2}) {
        SCOPED_TRACE(testing::Message() << lines << " lines");
        Forger forger(scene.internet, Forger::strangers(int(lines / 16 + 1)), 16, "connect\n\0"s);
        for (int frame = 0; frame < seconds(2); ++frame) {
            forger.send(int(lines / 2));
            scene.run();
        }
        auto& joiner = scene.add_puppet({"192.0.2." + std::to_string(lines % 200 + 9), 4000});
        joiner.udp->send(master_endpoint, "connect\n\0"s);
        scene.run(5);
        joiner.call(master_endpoint, connect_request_block(host_router));
        scene.run(2);
        EXPECT_THAT(host.streams[0].heard,
                    testing::HasSubstr("192.0.2." + std::to_string(lines % 200 + 9) + "\0"s + "4000\0"s));
        EXPECT_THAT(joiner.streams[0].heard, testing::StartsWith("\xFF"s + host_router));
    }
}

TEST(MasterUnderAttack, ForgedLinesFromTheHostsAddressDoNotMisleadItsJoiners) {
    // Lines from the host's own address and random ports, as the host registers; at two rates.
    for (const int per_second : {100, 1'000}) {
        SCOPED_TRACE(testing::Message() << per_second << " lines a second");
        Homes homes;
        Forger forger(homes.scene.internet, {host_router}, 50'000, "reg\n\0"s);
        homes.attack = [&] { forger.send(per_second); };
        homes.run(seconds(1));
        homes.host = &homes.scene.add_host("192.168.1.2");
        ASSERT_TRUE(homes.listed_within(seconds(5)));
        homes.joiner.engine.zelt_clientStart(host_router, 0);
        // Before the joiner gives up on the master's endpoint and guesses.
        EXPECT_TRUE(homes.run_until([&] { return homes.joiner.greeted(); }, seconds(1)));
    }
}

/// Addresses that each register so many games, on a machine that lets the master open so many files.
struct Hold {
    std::size_t open_files;
    int addresses;
    int games = 16;

    friend void PrintTo(const Hold& hold, std::ostream* out) {
        *out << hold.addresses << "x" << hold.games << "@" << hold.open_files;
    }
};

class HeldGames : public testing::TestWithParam<Hold> {};

// 31 addresses of 16 registrations each, which keep alive once a minute in, took the 496 places for good; and 512
// addresses the 8,192 of a machine that lets the master open more files. Ten times as many addresses. And as many
// addresses as places, one each: a keepalive a minute in earns no place that a new host can't take.
INSTANTIATE_TEST_SUITE_P(AtTheHoldThatKeptHostsOffAndTenTimesIt, HeldGames,
                         testing::Values(Hold{bounds::usual_open_files, 31}, Hold{bounds::usual_open_files, 310},
                                         Hold{todays_open_files, 512}, Hold{todays_open_files, 5'120},
                                         Hold{bounds::usual_open_files, 496, 1}));

TEST_P(HeldGames, ThatKeepAliveLeaveRoomForANewHost) {
    const Hold hold = GetParam();
    {
        Homes homes(hold.open_files);
        Hoarder hoarder(homes.scene.internet, hold.addresses, false_registration(), hold.games);
        // Each address calls again whatever it loses at first, until it holds its places.
        homes.attack = [&] { hoarder.call_again(); };
        homes.run(seconds(5));
        hoarder.stopped = true;
        homes.run(seconds(60));
        const auto places = bounds::bounds(hold.open_files).games.capacity;
        ASSERT_EQ(std::size_t(hoarder.held()), std::min(places, std::size_t(hold.addresses * hold.games)));
        hoarder.say("ping\n\0"s);
        homes.run(seconds(2));

        homes.host = &homes.scene.add_host("192.168.1.2");
        EXPECT_TRUE(homes.listed_within(seconds(5)));
        homes.joiner.engine.zelt_clientStart(host_router, 0);
        EXPECT_TRUE(homes.run_until([&] { return homes.joiner.greeted(); }, seconds(2)));
    }
}

TEST(MasterUnderAttack, AHostingGameStaysListedWhileDecoysFromFreshAddressesChurn) {
    // With all but its place held as above, one decoy a second from a fresh address listed the hosting game in 5 of 55
    // polls; and ten a second. The churn goes on for four minutes. At one a second the game keeps alive on its
    // timetable, after which no decoy takes its place; at ten, a young game's place goes to the churn every minute or
    // so, before its first keepalive, and it registers again at once.
    for (const int per_second : {1, 10}) {
        SCOPED_TRACE(testing::Message() << per_second << " decoys a second");
        Homes homes;
        homes.host = &homes.scene.add_host("192.168.1.2");
        ASSERT_TRUE(homes.listed_within(seconds(5)));
        const int places = int(bounds::bounds(bounds::usual_open_files).games.capacity);
        Hoarder holder(homes.scene.internet, (places - 1) / 16, false_registration());
        Hoarder last(homes.scene.internet, 1, false_registration(), (places - 1) % 16, (places - 1) / 16);
        homes.attack = [&] {
            holder.call_again();
            last.call_again();
        };
        homes.run(seconds(5));
        holder.stopped = last.stopped = true;
        homes.run(seconds(60));
        ASSERT_EQ(holder.held() + last.held(), places - 1);
        holder.say("ping\n\0"s);
        last.say("ping\n\0"s);

        // Each decoy registers once from an address of its own, and holds on.
        std::deque<Hoarder> decoys;
        int decoys_made = 0;
        homes.attack = [&] {
            if (homes.scene.internet.frame() % (steps_per_second / per_second) != 0) return;
            decoys.emplace_back(homes.scene.internet, 1, false_registration(), 1, 1000 + decoys_made++);
            decoys.back().call_again();
            decoys.back().stopped = true;
        };
        int listed = 0;
        int registrations = 0;
        for (int poll = 0; poll < 10; ++poll) {
            if (poll == 5) registrations = homes.registrations;  // Its keepalive at 3 minutes is long past.
            homes.run(seconds(23));
            listed += homes.listed_within(seconds(1)) ? 1 : 0;
        }
        EXPECT_GE(listed, 9);
        if (per_second == 1) {
            EXPECT_EQ(homes.registrations, registrations);
        }
        EXPECT_GE(decoys_made, per_second * 220);
    }
}

TEST(MasterUnderAttack, AGameThatKeptItsTimetableKeepsItsPlaceWhenEveryAddressHoldsOne) {
    // The hosting game has kept alive once on its timetable; then as many addresses as there are places hold one
    // game each, keep alive a minute in, and decoys from fresh addresses churn, one a second and ten.
    for (const int per_second : {1, 10}) {
        SCOPED_TRACE(testing::Message() << per_second << " decoys a second");
        Homes homes;
        homes.host = &homes.scene.add_host("192.168.1.2");
        homes.run(seconds(185));
        const int places = int(bounds::bounds(bounds::usual_open_files).games.capacity);
        Hoarder holders(homes.scene.internet, places - 1, false_registration(), 1);
        homes.attack = [&] { holders.call_again(); };
        homes.run(seconds(5));
        holders.stopped = true;
        homes.run(seconds(60));
        ASSERT_EQ(holders.held(), places - 1);
        holders.say("ping\n\0"s);

        std::deque<Hoarder> decoys;
        homes.attack = [&] {
            holders.call_again();
            if (homes.scene.internet.frame() % (steps_per_second / per_second) != 0) return;
            decoys.emplace_back(homes.scene.internet, 1, false_registration(), 1, 1000 + int(decoys.size()));
            decoys.back().call_again();
            decoys.back().stopped = true;
        };
        const int registrations = homes.registrations;
        int listed = 0;
        for (int poll = 0; poll < 10; ++poll) {
            homes.run(seconds(6));
            listed += homes.listed_within(seconds(1)) ? 1 : 0;
        }
        EXPECT_EQ(listed, 10);
        EXPECT_EQ(homes.registrations, registrations);
        EXPECT_LT(holders.held(), places - 1);  // The decoys took the places of the holders.
    }
}

TEST(MasterUnderAttack, ForgedLinesFromTheJoinersAddressDoNotHideItsPortFromTheHost) {
    // Lines from other ports of the joiner's public address, 20 a second, had the master tell the host a forged port;
    // ten and a hundred times as many, each from a fresh port; and a forger that sends again from three ports of its
    // own on the joiner's timetable. The host's router lets in only the endpoints that it has sent to, so the joiner is
    // greeted only when the host is told its real port.
    struct Forgery {
        int per_second;
        int ports;
    };
    for (const Forgery forgery :
         {Forgery{0, 1}, Forgery{20, 60'000}, Forgery{200, 60'000}, Forgery{2'000, 60'000}, Forgery{30, 3}}) {
        // Each try on a network of other delays.
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message()
                         << forgery.per_second << " lines a second from " << forgery.ports << " ports, try " << seed);
            Homes homes(bounds::usual_open_files, seed);
            Forger forger(homes.scene.internet, {"192.0.2.1"}, forgery.ports, "connect\n\0"s);
            homes.attack = [&] { forger.send(forgery.per_second); };
            homes.run(seconds(1));
            homes.host = &homes.scene.add_host("192.168.1.2");
            ASSERT_TRUE(homes.listed_within(seconds(5)));
            homes.joiner.engine.zelt_clientStart(host_router, 0);
            EXPECT_TRUE(homes.run_until([&] { return homes.joiner.greeted(); }, seconds(5)));
            EXPECT_TRUE(homes.punched.contains({"192.0.2.1", homes.joiner_port()})) << homes.joiner_port();
            EXPECT_LE(homes.punched.size(), 4U);
            homes.run(seconds(10));
            EXPECT_TRUE(homes.joiner.greeted());
        }
    }
}

}  // namespace
}  // namespace kestrelan::online
