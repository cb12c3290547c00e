// The link to the store page, and the ad network of mobile systems.
#pragma once

#include <string>

#include "frontend/globals.hpp"
#include "ui/widgets/button.hpp"

namespace kestrelan::frontend {

/// Opens the store page in the browser.
class ulv_myGames final : public ui::Button {
public:
    ulv_myGames(runtime::World& world, std::string store_url);

private:
    void pressed() override;

    std::string store_url_;
};

/// Stands in a room that must not show the store link, and removes it.
class SlideMe final : public runtime::Object {
public:
    explicit SlideMe(runtime::World& world) : Object(world, Kind::SlideMe) {}

    void room_start() override;
};

/// Starts the ad network with the game.
class Ads_start final : public runtime::Object {
public:
    Ads_start(runtime::World& world, Globals& globals, std::string ad_unit);

    void game_start() override;

private:
    Globals& globals_;
    std::string ad_unit_;
};

/// Has one interstitial loaded.
class Ads final : public runtime::Object {
public:
    Ads(runtime::World& world, const Globals& globals);

    void step() override;

private:
    const Globals& globals_;
    bool LoadNewAds = true;
};

}  // namespace kestrelan::frontend
