/*
 * Puts away objects far from the view and brings them back when it comes near. Each step wakes all
 * objects of a slot and then hides or deactivates those outside the widened view, so no record of
 * single objects is needed. Leaving the room or destroying the deactivater wakes them all.
 */
#include "toolbox/shop/deactivater.hpp"

#include "runtime/world.hpp"
#include "toolbox/shop/shop.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::Object;

void treat_region(runtime::World& world, const Rect& region, Side side, Family members, Treatment treatment,
                  bool physics) {
    for (Object& object : world.all()) {
        // Skips an object whose overlap doesn't match the side asked for: with Side::outside,
        // those that touch the region are left alone.
        if (!members(object) || object.bounds().overlaps(region) != (side == Side::inside)) continue;
        if (physics) object.phy_active = false;
        (treatment == Treatment::hide ? object.visible : object.active) = false;
    }
}

void wake(runtime::World& world, const DeactivationSlot& slot) {
    world.activate(slot.members);
    for (Object& object : world.all()) {
        if (!slot.members(object)) continue;
        object.visible = true;
        if (slot.physics) object.phy_active = true;
    }
}

}  // namespace

void deactivate_object_region(runtime::World& world, const Rect& region, Side side, Family members,
                              Treatment treatment) {
    treat_region(world, region, side, members, treatment, false);
}

void deactivate_object_region_phy(runtime::World& world, const Rect& region, Side side, Family members,
                                  Treatment treatment) {
    treat_region(world, region, side, members, treatment, true);
}

void deactivater::game_start() {
    // Clearing first keeps a restarted game from doubling the slots; whatever was added before
    // this event is lost.
    registry_ = {};
    registry_.deactivate_object_add(family<Shop_bg>, 0.1, false, true);
    registry_.deactivate_object_add(family<Shop_ring_menu>, 0.1, false, true);
    registry_.deactivate_object_add(family<Shop_parent>, 0.3, false, true);
}

void deactivater::step() {
    for (DeactivationSlot& slot : registry_.Deactivater_Objects) {
        // Once set, this holds until release_all, so a slot is still sorted when the search would
        // no longer find its objects.
        slot.seen = slot.seen || world().all().find(slot.members);
        if (slot.seen) sort_out(slot);
    }
}

void deactivater::sort_out(DeactivationSlot& slot) {
    // Waking comes first, or objects that the view has reached since the last step would stay put
    // away.
    wake(world(), slot);

    if (slot.alternates) slot.hiding = !slot.hiding;
    // A negative inset widens the view: at a width of 1000 and a margin of 0.1 it is -100.
    const Rect near = world().view().inset(-world().view().size() * slot.margin);
    const auto treat = slot.physics ? deactivate_object_region_phy : deactivate_object_region;
    treat(world(), near, Side::outside, slot.members, slot.hiding ? Treatment::hide : Treatment::deactivate);
}

/// Nothing else would ever show or move again what was far away in this step.
void deactivater::release_all() {
    for (DeactivationSlot& slot : registry_.Deactivater_Objects) {
        if (slot.seen) wake(world(), slot);
        // The next room has to show such objects again before the slot is treated.
        slot.seen = false;
    }
}

}  // namespace kestrelan::toolbox
