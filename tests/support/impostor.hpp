// One whole game in its game room, whose other player is a bare socket that says whatever a test wants.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire/messages.hpp"
#include "sim/network.hpp"
#include "support/deck_builder.hpp"
#include "support/player.hpp"

namespace kestrelan::support {

/// The files that installing a deck leaves on a device that had none, to give many victims the same deck quickly.
struct DeckFiles {
    explicit DeckFiles(const DeckPlan& plan);

    std::string deck_file;
    std::map<std::string, std::string, std::less<>> contents;
};

/// Skips the intro and the menus, so that setting up takes only a few frames.
class Impostor {
public:
    enum class Role { host, joiner };

    /// The real game takes the other role, with this deck installed. A host needs one.
    Impostor(Role role, const std::optional<DeckPlan>& victims_deck);
    Impostor(Role role, const std::optional<DeckFiles>& victims_deck);

    Player& victim() { return victim_; }
    /// The impostor's own player hash.
    const std::string& hash() const { return hash_; }

    void send_plain(std::string_view datagram);
    /// In an envelope with the next number.
    void send_signed(std::string_view message);
    /// A group of one of the impostor's objects in the game room; the values must fit the datatype.
    void send_values(Kind kind, const std::string& instance, net::Datatype datatype,
                     std::vector<net::NamedValue> values);
    /// One variable, in the widest datatype.
    void set(Kind kind, const std::string& instance, const std::string& name, const net::Value& value);
    void remove(const std::string& instance);
    /// On the channel of the remote calls.
    void say(std::string_view text);
    /// To the newest call that the victim has made.
    void answer(const std::string& result);

    /// The victim plays by itself unless its `hands_off` is set, and never misses a ping.
    void run(int frames = 1);

private:
    void join_victim();
    void admit_victim();
    void listen();

    Role role_;
    sim::Internet internet_;
    Player victim_;
    std::unique_ptr<platform::Network> network_;
    std::unique_ptr<platform::UdpSocket> socket_;
    Endpoint victim_endpoint_;
    std::string hash_;
    std::uint32_t next_number_ = 0;
    std::string newest_call_;  // Its id.
};

}  // namespace kestrelan::support
