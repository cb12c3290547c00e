#include "net/zelt.hpp"

#include "net/overlay/overlay.hpp"

namespace kestrelan::net {

zelt::zelt(runtime::World& world, Engine& engine)
    : Object(world, Kind::zelt), core_(engine.core()), overlay_(std::make_unique<Overlay>(core_)) {
    depth = -1e9;  // The overlay lies over everything.
    persistent = true;
    hears_network = true;
}

zelt::~zelt() = default;

void zelt::create() {
    if (!core_.zelt_init()) destroy();
}

void zelt::room_start() {
    core_.rooms.zelt_roomstart();
}

void zelt::network_event(const platform::NetworkEvent& event) {
    core_.zelt_networking(event);
}

void zelt::step() {
    core_.zelt_step();
    overlay_->step();
}

void zelt::draw(runtime::Canvas& canvas) {
    overlay_->zelt_debugoverlay(canvas);
}

void zelt::room_end() {
    core_.rooms.zelt_roomend();
}

void zelt::game_end() {
    if (core_.session.isConnected) core_.leave();
}

void zelt::destroyed() {
    game_end();
}

}  // namespace kestrelan::net
