// Finding games on the local network: a host's beacon, and a lobby's list of the beacons that it has heard.
#pragma once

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
    /// One entry for each address, in the order in which they were first heard; none is ever aged out. When the list is
    /// full a new game takes the place of the one heard from least recently, of those that have not beaconed steadily
    /// if there are any: a host beacons every 15 s, so it outranks a game heard only in a burst, however often.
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

    void hear(const ServerEntry& entry);

    platform::Network& network_;
    const Config& config_;
    const Log& log_;
    int steps_to_beacon_ = 0;
    std::optional<Search> search_;
    Admission<std::string, Game> games_;
    long heard_ = 0;
    mutable std::vector<ServerEntry> lanlobby_;  // The games in their order, made again after a change.
    mutable bool changed_ = false;
};

}  // namespace kestrelan::net
