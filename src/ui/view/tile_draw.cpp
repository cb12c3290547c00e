/*
 * Takes over the room's tile layers in the first begin step, hiding all but the ignored ones, then
 * paints them into a surface on the first draw after that; while the surface exists, draws show it
 * instead.
 */
#include "ui/view/tile_draw.hpp"

#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::ui {

void tile_draw::begin_step() {
    if (!std::exchange(GetAllLayers, false)) return;

    runtime::Scenery& scenery = world().scenery();
    Get_Tile_Layers = scenery.layers();
    std::erase_if(Get_Tile_Layers, [&](double layer) { return Ignore_Tile_Depth.contains(layer); });
    scenery.hidden_layers.insert(Get_Tile_Layers.begin(), Get_Tile_Layers.end());
    // The front is the deepest layer; if every layer is ignored, the object keeps its own depth.
    if (!Get_Tile_Layers.empty()) depth = Get_Tile_Layers.front();
}

void tile_draw::draw(runtime::Canvas& canvas) {
    if (surf) {
        canvas.draw_sprite(surf.sprite, {});
    } else if (!GetAllLayers) {
        // Waits for the layer list, as a surface built before it would hold no tiles and be kept.
        build_cache(canvas);
    }
}

void tile_draw::build_cache(runtime::Canvas& canvas) {
    surf = canvas.make_surface(world().room_size());
    canvas.draw_into(surf, [&] {
        for (const double layer : Get_Tile_Layers) world().scenery().draw_layer(canvas, layer);
    });
}

}  // namespace kestrelan::ui
