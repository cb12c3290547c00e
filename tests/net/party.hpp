// Devices that run the sync layer alone, a few objects to replicate, and a peer that speaks in literal bytes.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/chat_handler.hpp"
#include "net/synced.hpp"
#include "sim/network.hpp"
#include "sim/stage.hpp"

namespace kestrelan::net {

using namespace std::literals;

inline const Endpoint host_endpoint{"10.0.0.1", 6510};
inline constexpr Room hall = Room::zelt_rom_demo;  // Number 10, in which everyone starts.
inline constexpr Room yard = Room::rm_main_menu;   // Number 1.

inline constexpr sim::Link terrible_link{.loss = 0.25, .duplication = 0.25, .delay = 250ms, .jitter = 100ms};

/// Any player's object, with two SMART groups and its position in a FAST one.
class Token : public runtime::Object, public Synced {
public:
    Token(runtime::World& world, Engine& engine, Kind kind = Kind::player_piece)
        : Object(world, kind), Synced(*this, engine) {}

    void create() override;
    void begin_step() override { mp_map_syncIn(); }
    void end_step() override { mp_map_syncOut(); }

    int score = 0;
    int lives = 3;
    std::string word;
};

/// A kind that only the host may own.
class Referee final : public Token {
public:
    Referee(runtime::World& world, Engine& engine) : Token(world, engine, Kind::server_handler) {}
    void create() override;
};

/// Is replicated to every room.
class Pet final : public Token {
public:
    Pet(runtime::World& world, Engine& engine) : Token(world, engine, Kind::card) {}
    void create() override;
};

/// Declares whatever a test wants, and is copied nowhere.
class Blank final : public runtime::Object, public Synced {
public:
    Blank(runtime::World& world, Engine& engine) : Object(world, Kind::server_handler_old), Synced(*this, engine) {}
    void create() override { mp_sync(); }
};

struct Node : sim::Stage {
    Node(std::unique_ptr<platform::Network> network, std::uint64_t seed, const Config& config = {},
         const std::function<void(Engine&)>& set_up = {});
    ~Node() { world.clear(); }

    template <class T = Token>
    T& make() {
        return world.create<T>({}, engine);
    }
    /// The object here that has the original's instance hash.
    Token* copy_of(const Token& original) const;
    int tokens() const { return world.all<Token>().count(); }
    int number() const { return zelt_getPlayerNumber(engine.playerhash()); }
    bool logged(std::string_view text) { return device.system().logged(text); }
    /// Takes the texts that wait on a channel.
    std::vector<std::string> read_chat(const std::string& channel);

    Engine engine;
};

class RawPeer {
public:
    RawPeer(sim::Internet& internet, const Endpoint& at);

    void send(std::string_view bytes) { port_->socket->send(partner, bytes); }
    /// In an envelope of the next number.
    void send_signed(std::string_view message) { send(envelope(next_number++, message)); }
    /// The datagrams since the last call; the partner becomes whoever sent them.
    std::vector<std::string> received();
    /// Of those, the messages in envelopes of a new number.
    std::vector<std::string> received_signed();

    static std::string envelope(std::uint32_t number, std::string_view message);

    Endpoint partner = host_endpoint;
    std::uint32_t next_number = 0;
    std::string hash;  // The player hash that the host gave this peer.

private:
    /// One piece, so that assigning a peer closes the socket before its network goes.
    struct Port {
        std::unique_ptr<platform::Network> network;
        std::unique_ptr<platform::UdpSocket> socket{};
    };

    std::unique_ptr<Port> port_;
    std::uint32_t expected_ = 0;
};

class Party {
public:
    explicit Party(std::uint64_t seed = 1) : internet(seed), seed_(seed) {}

    /// An idle device in the hall; the first has the host's address.
    Node& add(const Config& config = {}, const std::function<void(Engine&)>& set_up = {});
    Node& host(const Config& config = {});
    /// A new client, once it has been greeted.
    Node& join();
    void join(Node& node);
    /// Admitted by the host, in the hall, and with nothing left to read.
    RawPeer join_raw(std::uint16_t port = 4000);
    /// A new client that the peer, as its host, has greeted as "CLIENT00-2".
    Node& join_raw_host(RawPeer& host);

    void run(int steps = 1);
    /// The steps that it took; throws when it doesn't happen.
    int run_until(const std::function<bool()>& done, int limit = 3000);

    sim::Internet internet;
    std::vector<std::unique_ptr<Node>> nodes;

private:
    std::uint64_t seed_;
};

/// The texts, each followed by a zero byte.
std::string texts(std::initializer_list<std::string_view> texts);

/// What every var-group packet begins with; `numbers` are the bytes from the object kind to the datatype.
std::string group_header(std::string_view instance, std::string_view owner, std::string_view group,
                         std::string_view numbers, char room = 10);

}  // namespace kestrelan::net
