// Finding games on the local network: a host's beacon, and a lobby's list of the beacons that it has heard.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/admission.hpp"
#include "net/log.hpp"
#include "net/server_entry.hpp"

namespace kestrelan::net {

/// Beacons go to the port after the hosted one, so a game is found only by those who search for its port.
class Lan {
public:
    Lan(platform::Network& network, const Config& config, const Log& log);

    /// Counts a hosting step; true at the first, and then every `lan_interval` + 1.
    bool beacon_due();
    void zelt_serverBroadcast(platform::UdpSocket& socket, std::uint16_t hosted_port, const ServerInfo& info);

    void zelt_startLANsearch(int port, std::string_view game_filter);
    void zelt_stopLANsearch() { search_.reset(); }
    void zelt_networking_searchForBroadcasts(const platform::NetworkEvent& event);
    /// One entry for each address, in the order in which they were first heard; one silent for three beacons is
    /// forgotten. When the list is full a new game takes the place of the one heard from least recently, of those that
    /// do not beacon steadily if there are any: a host beacons every 15 s, so it outranks a game heard only in a burst,
    /// however often, for as long as it keeps beaconing.
    const std::vector<ServerEntry>& zelt_getLANServers() const;

private:
    struct Search {
        std::uint16_t port = 0;
        std::string filter;
        std::unique_ptr<platform::UdpSocket> listener;
    };
    struct Game {
        ServerEntry entry;
        long order = 0;  // Of the games first heard in this search.
    };

    using Time = std::chrono::milliseconds;

    void hear(const ServerEntry& entry);
    /// Forgets the games gone silent, and takes the standing of those that no longer beacon steadily.
    void age(Time now) const;

    platform::Network& network_;
    const Config& config_;
    const Log& log_;
    int steps_to_beacon_ = 0;
    std::optional<Search> search_;
    mutable Admission<std::string, Game> games_;  // Aged as it is read.
    long heard_ = 0;
    mutable std::vector<ServerEntry> lanlobby_;  // The games in their order, made again after a change.
    mutable bool changed_ = false;
};

}  // namespace kestrelan::net
