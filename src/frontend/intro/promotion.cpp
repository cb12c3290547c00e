/*
 * Opens or removes the store link and talks to the ad network on Android. Ads_start resets the
 * shared ShowAdTimer and initialises the network at game start. Ads compares that timer with the
 * uptime in its steps and asks for one interstitial.
 */
#include "frontend/intro/promotion.hpp"

#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::frontend {
namespace {

// Null on other systems, so callers test the result before they use it.
platform::AdNetwork* ad_network(const runtime::World& world) {
    return world.android() ? world.device().extensions().ads : nullptr;
}

}  // namespace

ulv_myGames::ulv_myGames(runtime::World& world, std::string store_url)
    : Button(world, Kind::ulv_myGames, "More games", {.gate = ui::Gate::none}), store_url_(std::move(store_url)) {}

void ulv_myGames::pressed() {
    world().system().open_in_browser(store_url_);
}

void SlideMe::room_start() {
    for (Object& link : world().all(Kind::ulv_myGames)) link.destroy();
}

Ads_start::Ads_start(runtime::World& world, Globals& globals, std::string ad_unit)
    : Object(world, Kind::Ads_start), globals_(globals), ad_unit_(std::move(ad_unit)) {}

void Ads_start::game_start() {
    globals_.ShowAdTimer = {};
    if (auto* network = ad_network(world())) network->initialise(ad_unit_);
}

Ads::Ads(runtime::World& world, const Globals& globals) : Object(world, Kind::Ads), globals_(globals) {}

void Ads::step() {
    if (!LoadNewAds || globals_.ShowAdTimer >= world().system().uptime()) return;
    // Cleared before the network is looked up, so a device without one is not asked again.
    LoadNewAds = false;
    if (auto* network = ad_network(world())) network->load_interstitial();
}

}  // namespace kestrelan::frontend
