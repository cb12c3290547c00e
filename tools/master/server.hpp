// The master server: it lists the hosted games and tells a host and a joiner where to punch.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "master/game_list.hpp"
#include "master/joiner_ports.hpp"
#include "master/requests.hpp"
#include "net/admission.hpp"
#include "net/tables.hpp"
#include "platform/network.hpp"

namespace kestrelan::master {

/// Since the master started.
using Time = std::chrono::milliseconds;

inline constexpr std::uint16_t default_port = 6510;

/// A connection, by the address that it comes from, so that the connections of one address lie together.
struct CallerKey {
    std::string address;
    platform::SocketId socket{};

    friend auto operator<=>(const CallerKey&, const CallerKey&) = default;
};

class Server {
public:
    /// Takes the port for both UDP and TCP, and sizes its tables for so many open files.
    Server(platform::Network& network, const Endpoint& local,
           std::size_t open_files = net::tables::master::usual_open_files, std::size_t receive_buffer = 0);

    /// False when the port could not be had.
    bool listening() const { return udp_ && listener_; }
    /// Deals with all that has arrived, and never waits.
    void serve(Time now);

private:
    /// A connection that has yet to send its request, or a joiner's that waits for its UDP line.
    struct Caller {
        RequestReader reader{};
        std::optional<Time> asked_at{};
        std::optional<ConnectRequest> unanswered{};
        JoinerPorts ports{};              // Of the joiner's lines, while it waits.
        std::optional<Time> decide_at{};  // Once a port has sent again: when the host is told.
    };
    /// A registered game on its connection, which stays for the keepalives.
    struct Host {
        RequestReader reader;
        Game game;
    };
    /// A connection that has had its answer, kept until the peer hangs up, so that the answer can leave whole.
    struct Answered {};
    /// Each connection, in the section of `peers_` of its state, which is the index of its alternative here.
    struct Peer {
        using State = std::variant<Caller, Host, Answered>;
        /// A caller that has just been accepted.
        explicit Peer(std::unique_ptr<platform::TcpConnection> accepted) : connection(std::move(accepted)) {}

        std::unique_ptr<platform::TcpConnection> connection;
        State state{Caller{}};
    };
    enum Section : std::size_t { calling, hosting, answered };
    /// How many lists an address may ask for now: a few at once, and a steady few a second.
    struct ListBudget {
        double lists = 0;
        Time counted{};
    };
    /// How many more calls an address may make before its callers wait apart, and whether they do.
    struct CallBudget {
        double calls = 0;
        Time counted{};
        bool apart = false;
    };
    using WaitingJoiner = std::pair<Time, CallerKey>;        // When it is to be answered.
    using Announcement = std::pair<CallerKey, std::string>;  // The host, and the joiner's address.

    void answer_the_waiting();
    void expire();
    int accept_callers();
    void receive(const platform::NetworkEvent& event);
    void note_host_line(const Endpoint& sender);
    void note_joiner_line(const Endpoint& sender);
    /// Answers the joiner and tells the host once the joiner's port is known, or its wait is over.
    void settle(const CallerKey& key, bool waited);
    void read_request(const CallerKey& key, std::string_view piece);
    void read_keepalives(const CallerKey& key, std::string_view piece);
    void register_game(const CallerKey& key, const online::ServerData& data);
    void list_games(const CallerKey& key, const online::ListQuery& query);
    bool may_list(const std::string& address);
    void crowd(const std::string& address, bool over_budget = true);
    void keep_crowds_apart();
    const std::shared_ptr<const std::string>& list_for(const online::ListQuery& query);
    void wish_to_join(const CallerKey& key, const ConnectRequest& wish);
    void introduce(const CallerKey& key, const std::vector<std::uint16_t>& joiner_ports);
    bool may_announce(const CallerKey& host, const std::string& joiner_address);
    using Peers = net::Admission<CallerKey, Peer>;
    const Peers::Entry* newest_host_at(const std::string& address) const;
    /// Moves the peer to its next state, or hangs up on it when that has no room.
    bool move(const CallerKey& key, Section section, Peer::State state);
    void claim_joiner_lines(const std::string& address, JoinerPorts& ports);
    void finish(const CallerKey& key);
    void games_changed() { ++games_version_; }

    platform::Network& network_;
    std::unique_ptr<platform::UdpSocket> udp_;
    std::unique_ptr<platform::TcpListener> listener_;
    // One place for each connection, in the section of its state: registered games do not take the places of those
    // who only ask, and each state has its share of the memory.
    net::Admission<CallerKey, Peer> peers_;
    net::Admission<Endpoint, std::monostate> host_lines_;
    net::Admission<Endpoint, std::uint8_t> joiner_lines_;  // Of each, how many came.
    net::Admission<Announcement, std::monostate> announcements_;
    net::Admission<std::string, ListBudget> list_budgets_;
    net::Admission<std::string, CallBudget> crowds_;
    bool crowds_changed_ = false;
    std::vector<platform::NetworkEvent> events_;  // Of one batch; kept so that a flood allocates nothing.
    std::set<WaitingJoiner> waiting_;             // By the time of their answer.

    std::uint64_t registrations_ = 0;
    std::uint64_t games_version_ = 0;
    // The last answer, which serves every same query until a game comes or goes.
    struct CachedList {
        std::uint64_t games_version = 0;
        std::string query;
        std::shared_ptr<const std::string> answer;  // The whole message, which every connection that sends it shares.
    };
    std::optional<CachedList> cached_list_;
    Time now_{};
};

}  // namespace kestrelan::master
