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

    struct Announced {
        long came = 0;     // The step of the master's notice.
        long served = -1;  // The step in which it was last punched at.
    };
    struct Heard {
        long came = 0;
        long served = -1;        // The step in which it was last told that it got through.
        long heard = 0;          // The step in which it last punched.
        bool announced = false;  // Just as the master named it.
        bool repeated = false;
    };
    struct Listed {
        long came = 0;
        long served = -1;
        long heard = 0;
        bool seated = false;  // The sync layer has made a player of it.
    };
    /// Of one address: how many newcomers it has brought in this step, and the port that it punched from last in each
    /// slot, by the port's number.
    struct Arrivals {
        long step = 0;
        int newcomers = 0;
        int repeaters = 0;  // Newcomers from a port seen in its slot.
        std::array<std::uint16_t, net::tables::host::remembered_ports> ports{};
    };
    /// Of one address: when it was last sent SERVER_DATA, the newest last.
    using Answers = std::vector<Time>;

    void settle_listed();
    void punch_announced();
    void notify_newcomers();

    void expect(const Endpoint& joiner);
    /// What one punch tells of its address.
    struct Arrival {
        bool again = false;  // Its port is the one seen last in its slot.
        bool may = false;    // Not again, and within its address's budget for newcomers in this step.
    };
    void hear_punch(const Peer& sender);
    Arrival arrive(const Peer& sender);
    /// Whether a port seen again is within its address's budget for this step; it spends one.
    bool take_repeater(const Peer& sender);
    /// Lists the endpoint when it has been told that it got through; whether it is listed.
    bool answered(const Peer& sender);
    void list(const Peer& sender, const Listed& listed);
    void unlist(const Endpoint& endpoint);
    void answer_data_request(const Endpoint& sender);
    Time now() const;

    const Context& context_;
    Log log_{context_, Component::server};
    platform::UdpSocket& socket_;
    std::vector<Endpoint>& playerlist_;
    IsAdmitted is_admitted_;
    Registration registration_;
    net::ServerInfo info_;
    long steps_ = 0;
    net::Admission<Peer, Announced> announced_;
    net::Admission<Peer, Heard> heard_;
    net::Admission<Peer, Heard> notified_;
    net::Admission<std::uint64_t, Arrivals> arrivals_;  // By the address's number.
    net::Admission<Peer, Listed> listed_;               // Just as the player list holds them.
    net::Admission<std::string, Answers> data_answers_;
};

}  // namespace kestrelan::online
