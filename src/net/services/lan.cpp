#include "net/services/lan.hpp"

#include <algorithm>
#include <utility>

#include "net/find_by.hpp"
#include "net/limits.hpp"
#include "net/wire/messages.hpp"

namespace kestrelan::net {
namespace {

std::optional<std::uint16_t> beacon_port(int hosted_port) {
    if (hosted_port < 0 || hosted_port >= 65535) return std::nullopt;
    return std::uint16_t(hosted_port + 1);
}

}  // namespace

bool Lan::beacon_due() {
    if (steps_to_beacon_-- > 0) return false;
    steps_to_beacon_ = config_.lan_interval;
    return true;
}

void Lan::zelt_serverBroadcast(platform::UdpSocket& socket, std::uint16_t hosted_port, const ServerInfo& info) {
    if (const auto port = beacon_port(hosted_port)) socket.broadcast(*port, encode(Beacon{info}));
}

void Lan::zelt_startLANsearch(int port, std::string_view game_filter) {
    lanlobby_.clear();
    heard_.clear();
    search_.reset();  // Frees the port for the new listener.
    if (const auto listen_on = beacon_port(port)) {
        search_ = {std::uint16_t(port), std::string(game_filter),
                   network_.open_udp({.address = "", .port = *listen_on})};
    }
}

void Lan::zelt_networking_searchForBroadcasts(const platform::NetworkEvent& event) {
    if (!search_ || event.type != platform::NetworkEvent::Type::datagram) return;
    const Log::Blame blame(log_, event.from);
    const std::optional<Message> message = decode(event.data);
    const Beacon* beacon = message ? std::get_if<Beacon>(&*message) : nullptr;
    if (!beacon || (!search_->filter.empty() && beacon->info.data(1) != search_->filter)) return;

    const ServerEntry entry{beacon->info, event.from.address, search_->port};
    const Heard heard{.beacons = 1, .last = ++beacons_};
    if (ServerEntry* known = find_by(lanlobby_, &ServerEntry::ip, entry.ip)) {
        *known = entry;
        Heard& before = heard_[std::size_t(known - lanlobby_.data())];
        before = {.beacons = before.beacons + 1, .last = heard.last};
    } else if (lanlobby_.size() < limits::lan_entries) {
        lanlobby_.push_back(entry);
        heard_.push_back(heard);
    } else {
        const std::size_t place = place_for_another();
        log_.warning("zelt_networking_searchForBroadcasts", "Forgot the game at {} for the one at {}.",
                     lanlobby_[place].ip, entry.ip);
        lanlobby_[place] = entry;
        heard_[place] = heard;
    }
}

std::size_t Lan::place_for_another() const {
    const auto worse = [](const Heard& one, const Heard& other) {
        return std::pair(one.beacons > 1, one.last) < std::pair(other.beacons > 1, other.last);
    };
    return std::size_t(std::ranges::min_element(heard_, worse) - heard_.begin());
}

}  // namespace kestrelan::net
