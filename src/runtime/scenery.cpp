#include "runtime/scenery.hpp"

#include <cmath>

#include "runtime/canvas.hpp"

namespace kestrelan::runtime {

std::vector<double> Scenery::layers() const {
    std::set<double> depths;
    for (const Tile& tile : tiles) depths.insert(tile.depth);
    return {depths.rbegin(), depths.rend()};
}

void Scenery::draw_layer(Canvas& canvas, double depth) const {
    for (const Tile& tile : tiles) {
        if (tile.depth != depth) continue;
        canvas.draw_part(canvas.sprite(tile.set), tile.source, Rect::at(tile.position, tile.source.size()));
    }
}

void Scenery::draw_backgrounds(Canvas& canvas, const Rect& seen) const {
    canvas.clear(color, 1);
    for (const Background& background : backgrounds) {
        if (!background.sprite || !background.visible) continue;
        const Sprite& sprite = canvas.sprite(*background.sprite);
        const Vec2 cell = sprite.size * background.scale;
        const Vec2 cells_before = (seen.corner() - background.offset) / cell;
        const Vec2 first = background.offset + Vec2{std::floor(cells_before.x), std::floor(cells_before.y)} * cell;
        for (double y = first.y; y < seen.bottom(); y += cell.y) {
            for (double x = first.x; x < seen.right(); x += cell.x) canvas.draw_in_box(sprite, Rect::at({x, y}, cell));
        }
    }
}

}  // namespace kestrelan::runtime
