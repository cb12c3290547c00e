// The scenery and the buildings of a shop game.
#pragma once

#include "toolbox/shop/production.hpp"
#include "toolbox/shop/pushable.hpp"

namespace kestrelan::toolbox {

class Shop_bg final : public runtime::Object {
public:
    explicit Shop_bg(runtime::World& world) : Object(world, Kind::Shop_bg) {}
};

class Shop_ring_menu final : public runtime::Object {
public:
    explicit Shop_ring_menu(runtime::World& world) : Object(world, Kind::Shop_ring_menu) {}
};

/// Any shop building.
class Shop_parent : public Pushable {
public:
    explicit Shop_parent(runtime::World& world, Kind kind = Kind::Shop_parent)
        : Pushable(world, kind, SpriteId::house_shop) {}
};

/// Pulses while it produces, adds its output to the score, and pushes other buildings aside. Its owner starts it.
class House_Shop final : public Shop_parent {
public:
    House_Shop(runtime::World& world, int& score);

    void create() override;
    void step() override;
    void end_step() override;
    void draw(runtime::Canvas& canvas) override;

    Production production;

private:
    void pulse_while_producing();

    int& score_;
    runtime::TaskHandle pulse_;
};

}  // namespace kestrelan::toolbox
