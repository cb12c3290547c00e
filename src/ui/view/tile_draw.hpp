// A room's tile layers, flattened into one picture so that a frame draws that instead of every tile.
#pragma once

#include <set>
#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::ui {

/// Takes the layers over in its first begin step, and stands where the deepest of them stood.
class tile_draw final : public runtime::Object {
public:
    explicit tile_draw(runtime::World& world) : Object(world, Kind::tile_draw) {}

    void begin_step() override;
    void draw(runtime::Canvas& canvas) override;
    void room_end() override { destroy(); }

    std::set<double> Ignore_Tile_Depth{0};  // These layers are left as they are.

private:
    void build_cache(runtime::Canvas& canvas);

    runtime::Surface surf;
    std::vector<double> Get_Tile_Layers;  // Deepest first.
    bool GetAllLayers = true;
};

}  // namespace kestrelan::ui
