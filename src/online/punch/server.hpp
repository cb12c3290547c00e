// The host's side of hole punching: it punches towards announced joiners and lets through whoever punches back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/admission.hpp"
#include "net/tables.hpp"
#include "online/context.hpp"
#include "online/master/registration.hpp"
#include "online/punch/places.hpp"

namespace kestrelan::online {

/// One punch from anybody draws seconds of replies, so the host serves a few endpoints at a time, those that the master
/// has announced first. A punch alone makes nobody a candidate player: only an endpoint that answers what the host sent
/// it (punches again, asks for the data or greets after a PUNCH_CONNECTED) goes on the player list, where no mere punch
/// can take its place.
class PunchServer {
public:
    /// Whether the sync layer has made a player of the endpoint.
    using IsAdmitted = std::function<bool(const Endpoint&)>;

    PunchServer(const Context& context, platform::UdpSocket& socket, std::vector<Endpoint>& playerlist,
                IsAdmitted is_admitted);

    /// `n` counts from 1; any number but 1 to 8 changes nothing.
    void set_data(int n, std::string_view text);
    void commit_data();

    void step();
    void receive(const platform::NetworkEvent& event);

private:
    using Time = std::chrono::milliseconds;

    /// An endpoint as the tables' key: compared as one number, which a flood's look-ups need to be quick.
    struct Peer {
        std::uint64_t number = 0;
        Endpoint endpoint;

        friend bool operator<(const Peer& one, const Peer& other) { return one.number < other.number; }
    };
    /// None for an address that is not dotted IPv4.
    static std::optional<Peer> peer_of(const Endpoint& endpoint);

    /// Where a peer stands on its way in. Each peer has one place, in `peers_`, from the master's notice or its first
    /// punch until it is forgotten.
    enum class Stage : std::uint8_t {
        announced,  // The master named it: punched at until it punches or the timeout is up.
        heard,      // It has punched, and is to be told that it got through.
        told,       // It has been told, and its answer is awaited.
        listed,     // It answered: on the player list, a candidate player until the sync layer seats it.
    };
    struct Peering {
        Stage stage = Stage::heard;
        bool announced = false;  // Just as the master named it.
        bool repeated = false;   // It has sent again since its first punch.
        bool seated = false;     // The sync layer has made a player of it.
        long came = 0;           // The step of the master's notice, and then of its first punch.
        long served = -1;        // The step in which it was last sent something.
        long heard = 0;          // The step in which it last punched.
    };
    /// Of one address: how many newcomers it has brought in this step, and the port that it punched from last in each
    /// slot, by the port's number.
    struct Arrivals {
        long step = 0;
        int newcomers = 0;
        int repeaters = 0;            // Newcomers from a port seen in its slot.
        std::uint16_t announced = 0;  // The port that the master announced last, if any.
        std::array<std::uint16_t, net::tables::host::remembered_ports> ports{};
    };
    /// Of one address: when it was last sent SERVER_DATA, the newest last.
    using Answers = std::vector<Time>;

    void settle_listed();
    /// Keeps a player's place, or takes back what a greeting that the sync layer refused gave.
    void settle_greeting();
    void punch_announced();
    void notify_newcomers();
    void forget(const std::vector<net::Admission<Peer, Peering>::Removed>& gone);
    void announce(Peering& peering) const;

    void expect(const Endpoint& joiner);
    /// What one punch tells of its address.
    struct Arrival {
        bool again = false;           // Its port is the one seen last in its slot.
        bool may = false;             // Not again, and within its address's budget for newcomers in this step.
        bool near_announced = false;  // Its port lies a little above the one that the master announced.
    };
    void hear_punch(const Peer& sender);
    Arrival arrive(const Peer& sender);
    /// Whether a port seen again is within its address's budget for this step; it spends one.
    bool take_repeater(const Peer& sender);
    /// Lists the endpoint when it has been told that it got through; whether it is listed.
    bool answered(const Peer& sender);
    void unlist(const Endpoint& endpoint);
    void answer_data_request(const Endpoint& sender);
    /// What a peer's place is worth.
    static net::Standing standing_of(const Peering& peering);
    /// Gives the peer's place the standing that its state is worth now.
    void restand(const Peer& peer);
    Time now() const;

    const Context& context_;
    Log log_{context_, Component::server};
    platform::UdpSocket& socket_;
    std::vector<Endpoint>& playerlist_;
    IsAdmitted is_admitted_;
    Registration registration_;
    net::ServerInfo info_;
    long steps_ = 0;
    net::Admission<Peer, Peering> peers_;
    std::optional<Peer> greeted_;                       // Whose greeting the sync layer has just read.
    net::Admission<std::uint64_t, Arrivals> arrivals_;  // By the address's number.
    net::Admission<std::string, Answers> data_answers_;
};

}  // namespace kestrelan::online
