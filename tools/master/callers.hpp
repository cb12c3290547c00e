// The connections that the master holds: a table bounded in all and for each address, which makes room for a
// newcomer at the expense of the address that holds the most and has called the most.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "master/crowd.hpp"
#include "master/game_list.hpp"
#include "master/requests.hpp"
#include "platform/network.hpp"

namespace kestrelan::master {

/// A connection serves one request; only a host's stays, for its keepalives.
struct Caller {
    std::unique_ptr<platform::TcpConnection> connection;
    Time hang_up_at;
    RequestReader reader{};
    std::optional<Time> asked_at{};
    std::optional<Game> game{};
    std::optional<ConnectRequest> unanswered{};
    std::map<std::string, Time> joiners_announced{};  // By address, to a host.
    Busyness busyness = 0;                            // Of its address, when it called.
    bool answered = false;

    const std::string& address() const { return connection->peer().address; }
};

class CallerTable {
public:
    using Callers = std::map<platform::SocketId, Caller>;

    CallerTable(std::size_t size, std::size_t share) : size_(size), share_(share) {}

    /// Tells the table how busy an address is now, which counts only while the address holds a place here.
    void note(const std::string& address, Busyness busyness);
    /// Makes room for one more caller from the address, unless every address here deserves its place more; a full share
    /// of the address yields its own oldest place.
    bool make_room(const std::string& address, Busyness busyness);
    /// In the order of arrival; the table must have room.
    Caller& add(Caller caller, Busyness busyness);
    Caller take(Callers::iterator caller);
    void erase(Callers::iterator caller) { take(caller); }
    template <typename Predicate>
    void erase_if(Predicate predicate) {
        for (auto caller = callers_.begin(); caller != callers_.end();) {
            const auto next = std::next(caller);
            if (predicate(caller->second)) erase(caller);
            caller = next;
        }
    }

    Callers::iterator find(platform::SocketId id) { return callers_.find(id); }
    Callers::iterator begin() { return callers_.begin(); }
    Callers::iterator end() { return callers_.end(); }
    Callers::const_iterator begin() const { return callers_.begin(); }
    Callers::const_iterator end() const { return callers_.end(); }
    std::size_t size() const { return callers_.size(); }

private:
    struct Holding {
        std::vector<platform::SocketId> callers;  // Oldest first.
        Busyness busyness;
    };

    /// The address that holds the most, and of those the busiest.
    std::map<std::string, Holding>::iterator most_deserving_to_yield();
    void close_oldest_of(std::map<std::string, Holding>::iterator holding);

    std::size_t size_;
    std::size_t share_;
    Callers callers_;
    std::map<std::string, Holding> by_address_;
};

}  // namespace kestrelan::master
