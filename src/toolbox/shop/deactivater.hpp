// Keeping only the objects near the view active, in a large scrolling room.
#pragma once

#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::toolbox {

/// Picks the objects of one class, derived classes included: `family<Shop_parent>`.
using Family = bool (*)(const runtime::Object&);

template <class T>
bool family(const runtime::Object& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

/// An object that is partly inside a region counts as inside.
enum class Side { inside, outside };
enum class Treatment { deactivate, hide };

void deactivate_object_region(runtime::World& world, const Rect& region, Side side, Family members,
                              Treatment treatment);
/// Also switches their physics bodies off.
void deactivate_object_region_phy(runtime::World& world, const Rect& region, Side side, Family members,
                                  Treatment treatment);

struct DeactivationSlot {
    Family members = nullptr;
    double margin = 0;  // Around the view, as a share of its size.
    bool physics = false;
    bool alternates = false;  // Every second step the distant objects are only hidden, and so get half their steps.
    bool hiding = false;      // Which of the two steps this is.
    bool seen = false;        // The room has such objects, even if none is active.
};

/// What the `deactivater` of any room looks after.
struct DeactivationRegistry {
    std::vector<DeactivationSlot> Deactivater_Objects;

    void deactivate_object_add(Family members, double margin, bool physics, bool alternates) {
        Deactivater_Objects.push_back({members, margin, physics, alternates});
    }
};

/// Runs the registry, which it fills with the shop's scenery when the game starts.
class deactivater final : public runtime::Object {
public:
    deactivater(runtime::World& world, DeactivationRegistry& registry)
        : Object(world, Kind::deactivater), registry_(registry) {}

    void game_start() override;
    void step() override;
    void room_end() override { release_all(); }
    void destroyed() override { release_all(); }

private:
    void sort_out(DeactivationSlot& slot);
    void release_all();

    DeactivationRegistry& registry_;
};

}  // namespace kestrelan::toolbox
