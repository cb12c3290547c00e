// Finding games on the local network: a host's beacon, and a lobby's list of the beacons that it has heard.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/log.hpp"
#include "net/server_entry.hpp"

namespace kestrelan::net {

/// Beacons go to the port after the hosted one, so a game is found only by those who search for its port.
class Lan {
public:
    Lan(platform::Network& network, const Config& config, const Log& log)
        : network_(network), config_(config), log_(log) {}

    /// Counts a hosting step; true at the first, and then every `lan_interval` + 1.
    bool beacon_due();
    void zelt_serverBroadcast(platform::UdpSocket& socket, std::uint16_t hosted_port, const ServerInfo& info);

    void zelt_startLANsearch(int port, std::string_view game_filter);
    void zelt_stopLANsearch() { search_.reset(); }
    void zelt_networking_searchForBroadcasts(const platform::NetworkEvent& event);
    /// One entry for each address; none is ever aged out, but when the list is full a new game takes the place of the
    /// one heard from least recently, of those heard from only once if there are any: a host beacons again and again,
    /// so a burst of forged beacons can't keep it out.
    const std::vector<ServerEntry>& zelt_getLANServers() const { return lanlobby_; }

private:
    struct Search {
        std::uint16_t port = 0;
        std::string filter;
        std::unique_ptr<platform::UdpSocket> listener;
    };
    /// Of an entry of the list.
    struct Heard {
        long beacons = 0;
        long last = 0;  // The number of the newest beacon of the search.
    };

    std::size_t place_for_another() const;

    platform::Network& network_;
    const Config& config_;
    const Log& log_;
    int steps_to_beacon_ = 0;
    std::optional<Search> search_;
    std::vector<ServerEntry> lanlobby_;
    std::vector<Heard> heard_;  // Beside each entry.
    long beacons_ = 0;
};

}  // namespace kestrelan::net
