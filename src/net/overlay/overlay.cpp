/*
 * Turns key presses into the overlay's state and builds the page that this state selects. `step`
 * first lets `turn_pages` switch or scroll, then, during a session, lets `follow_page_keys` act on
 * the open page. `page` is worked out anew at each call, and the narrowest choice wins: the
 * details of one instance, then the instances of one player, then the page of the F key.
 */
#include "net/overlay/overlay.hpp"

#include <algorithm>

namespace kestrelan::net {
namespace {

constexpr std::string_view default_gamename_warning =
    "Warning! #"
    "You are using the default gamename string! #"
    "If you are testing the demo project or simply play arround with the engine, ignore this.#"
    "Otherwise, when making your game, you need to change 'self.gamename' in 'zelt_init'.#"
    "This string is used to identify your game. It is meant to make sure different#"
    "games can't connect to each other. If incompatible games would try to connect#"
    "to each other that would result in data corruption and crashes.#"
    "Also change this string when releasing a new version of your game, that is incompatible#"
    "with old versions of your game.";

constexpr std::string_view welcome =
    "Skelda CORE#DEBUG OVERLAY#========#Welcome to the debug overlay.#"
    "To disable it, set self.debugoverlay to false#in zelt_init.";

}  // namespace

bool Overlay::has_default_gamename() const {
    return core_.config.gamename.starts_with("skelda_engine_");
}

void Overlay::step() {
    // Comes before the `debugoverlay` test, so F10 explains the default name even with the overlay
    // switched off.
    if (core_.session.started && has_default_gamename() && world_.input().pressed(Key::f10)) {
        world_.show_message(std::string(default_gamename_warning));
    }
    if (!core_.config.debugoverlay) return;
    turn_pages(world_.input().take_last_key());
    if (core_.session.started) follow_page_keys();
}

void Overlay::turn_pages(Key key) {
    if (key == Key::page_up) --dbgpage_;
    if (key == Key::page_down) ++dbgpage_;
    if (key < Key::f1 || key > Key::f12) return;
    // The key of the open page leads back to the menu. As `closed` is F12 itself, F12 opens the
    // menu when the overlay is closed and closes it from any other page.
    dbgstate_ = key == dbgstate_ ? menu_page : key;
    dbgpage_ = 0;
    dbgcntx_.clear();
    dbgcntx2_.clear();
}

void Overlay::follow_page_keys() {
    const std::vector<std::string>& players = core_.session.playerlist;
    // An instance that has gone is forgotten first, so that the last branch can pick another in
    // the same step.
    if (!detailed_instance()) dbgcntx2_.clear();

    if (dbgstate_ == Key::f11 && !core_.session.isServer) {
        core_.client.zelt_clientDisconnect();
        // If the state stayed at F11, a later client session would be disconnected too.
        dbgstate_ = closed;
    } else if (dbgstate_ == Key::f3 && dbgcntx_.empty()) {
        if (const auto n = chosen(Key::shift, player_keys, players.size())) dbgcntx_ = players[*n];
        if (const auto n = chosen(Key::control, player_keys, players.size());
            n && core_.session.player_of(players[*n])) {
            core_.host.zelt_serverDisconnect(players[*n]);
        }
    } else if (dbgcntx2_.empty() && world_.input().held(Key::shift)) {
        // The page is built again to learn which replica each key stands for. As an `else` branch,
        // this does not also react to the Shift press that has just chosen a player on the F3
        // page.
        const std::vector<const Replica*> listed = page().instances;
        if (const auto n = chosen(Key::shift, detail_keys, listed.size())) dbgcntx2_ = listed[*n]->hash;
    }
}

std::optional<std::size_t> Overlay::chosen(Key modifier, std::string_view keys, std::size_t count) const {
    if (!world_.input().held(modifier)) return std::nullopt;
    // Bounded by both lengths, so the result is a valid index into `keys` and the caller's list:
    // with 3 players, only the first 3 keys count. If several are pressed at once, the first in
    // `keys` wins.
    for (std::size_t n = 0; n < std::min(keys.size(), count); ++n) {
        if (world_.input().pressed(key_of(keys[n]))) return n;
    }
    return std::nullopt;
}

// Also null for a replica with neither object nor backup, or with no player. The result is
// borrowed, so it should be used at once and not stored.
const Replica* Overlay::detailed_instance() const {
    const ReplicaPtr replica = dbgcntx2_.empty() ? nullptr : core_.registry.find(dbgcntx2_);
    return replica && (replica->object || replica->backed_up) && !replica->player.empty() ? replica.get() : nullptr;
}

Page Overlay::page() const {
    if (const Replica* replica = detailed_instance()) return instance_details(*replica);
    if (!dbgcntx_.empty()) {
        const std::string title = fmt::format("INSTANCES OF PLAYER {}({})", zelt_getPlayerNumber(dbgcntx_), dbgcntx_);
        return zelt_doDrawInstanceTable(core_, title, Selection::all, dbgcntx_);
    }
    switch (dbgstate_) {
        case menu_page: return {.header = std::string(welcome)};
        case Key::f1: return zelt_doDrawInstanceTable(core_, "ALL INSTANCES", Selection::all);
        case Key::f2: return zelt_doDrawInstanceTable(core_, "VISIBLE INSTANCES", Selection::visible);
        case Key::f3: return players_page(core_);
        case Key::f4: return zelt_doDrawInstanceTable(core_, "INVISIBLE INSTANCES", Selection::invisible);
        case Key::f5:
            return zelt_doDrawInstanceTable(
                core_, "INSTANCES IN CACHE#(The server stores client instances in other rooms in cache)",
                Selection::cached);
        case Key::f6: return pool_page(core_);
        case Key::f7: return chat_page(core_);
        case Key::f8: return sent_packets_page(core_);
        case Key::f9: return waiting_packets_page(core_);
        default: return {.header = "NOT YET IMPLMENETED#"};
    }
}

}  // namespace kestrelan::net
