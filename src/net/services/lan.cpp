/*
 * Announces a hosted game by broadcast and gathers the beacons of others into a list. Each beacon
 * that passes the filter enters a bounded table keyed by address, where a regular rhythm earns a
 * steady standing and silence loses it. The list is built from that table when it is read, and
 * only after a change.
 */
#include "net/services/lan.hpp"

#include <algorithm>
#include <utility>

#include "net/tables.hpp"
#include "net/wire/messages.hpp"

namespace kestrelan::net {
namespace {

std::optional<std::uint16_t> beacon_port(int hosted_port) {
    // The beacon port is one higher, so 65534 gives 65535, while 65535 has no port after it and
    // gets no beacon.
    if (hosted_port < 0 || hosted_port >= 65535) return std::nullopt;
    return std::uint16_t(hosted_port + 1);
}

}  // namespace

Lan::Lan(platform::Network& network, const Config& config, const Log& log)
    : network_(network), config_(config), log_(log), games_(tables::lan::games) {}

bool Lan::beacon_due() {
    // With a `lan_interval` of 2 the calls return true, false, false, true.
    if (steps_to_beacon_-- > 0) return false;
    steps_to_beacon_ = config_.lan_interval;
    return true;
}

void Lan::zelt_serverBroadcast(platform::UdpSocket& socket, std::uint16_t hosted_port, const ServerInfo& info) {
    if (const auto port = beacon_port(hosted_port)) socket.broadcast(*port, encode(Beacon{info}));
}

void Lan::zelt_startLANsearch(int port, std::string_view game_filter) {
    games_.erase_if([](const auto&) { return true; });
    changed_ = true;
    search_.reset();  // Frees the port for the new listener.
    // For a port out of range no search is left running, and the list is empty.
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
    // An empty filter lets every game through; otherwise the game name must match exactly.
    if (!beacon || (!search_->filter.empty() && beacon->info.data(1) != search_->filter)) return;

    // The entry carries the searched port, not the higher one on which the beacon arrived.
    hear({beacon->info, event.from.address, search_->port});
}

void Lan::hear(const ServerEntry& entry) {
    const auto now = log_.now();
    // Games gone silent leave first, so one that comes back after its time is entered as new, at
    // the end of the list.
    age(now);
    changed_ = true;
    if (const auto* game = games_.find(entry.ip)) {
        // Measured before `touch` sets the time of the last beacon to now. Beacons in a quick
        // burst each follow too soon after the last to earn the steady standing.
        const bool on_time = now - game->active >= tables::lan::steady_after;
        games_.update(entry.ip, [&](Game& known) { known.entry = entry; });
        games_.touch(entry.ip, now);
        if (on_time) games_.set_standing(entry.ip, Standing::steady);
        return;
    }
    const auto taken = games_.admit(entry.ip, entry.ip, now, Standing::stranger, Game{entry, ++heard_});
    if (taken.displaced) {
        log_.warning("zelt_networking_searchForBroadcasts", "Forgot the game at {} for the one at {}.",
                     taken.displaced->key, entry.ip);
    }
}

void Lan::age(Time now) const {
    // The flag is only ever raised here, so a change still waiting to be listed is not lost.
    if (!games_.expire(now).empty()) changed_ = true;
    // Gathered first and changed afterwards, so that the table is not altered during its own walk.
    std::vector<std::string> lapsed;
    games_.for_each([&](const auto& game) {
        if (game.standing == Standing::steady && now - game.active > tables::lan::steady_for) {
            lapsed.push_back(game.key);
        }
    });
    for (const std::string& ip : lapsed) games_.set_standing(ip, Standing::stranger);
}

const std::vector<ServerEntry>& Lan::zelt_getLANServers() const {
    // After the search stops, the list no longer ages and keeps the games last heard.
    if (search_) age(log_.now());
    // Reading clears the flag, so calls without a change return the same list. The next rebuild
    // overwrites it, so a caller that needs the entries for longer must copy them.
    if (!std::exchange(changed_, false)) return lanlobby_;
    std::vector<const Game*> games;
    games_.for_each([&](const auto& game) { games.push_back(&game.value); });
    std::ranges::sort(games, {}, &Game::order);
    lanlobby_.clear();
    for (const Game* game : games) lanlobby_.push_back(game->entry);
    return lanlobby_;
}

}  // namespace kestrelan::net
