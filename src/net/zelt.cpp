#include "net/zelt.hpp"

#include "net/core.hpp"

namespace kestrelan::net {

class Overlay {};

zelt::zelt(runtime::World& world, Engine& engine) : Object(world, Kind::zelt), core_(engine.core()) {
    persistent = true;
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
}

void zelt::draw(runtime::Canvas&) {}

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
