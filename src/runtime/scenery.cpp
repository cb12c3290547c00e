/*
 * Paints a room's colour, repeating backgrounds and tiles. draw_layer() compares depths exactly,
 * so it needs a value just as layers() returned it. Neither of them consults hidden_layers.
 */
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
    if (covered.contains(seen.corner()) && covered.contains(seen.corner() + seen.size())) return;
    for (const Background& background : backgrounds) {
        if (!background.sprite || !background.visible) continue;
        const Sprite& sprite = canvas.sprite(*background.sprite);
        const Vec2 cell = sprite.size * background.scale;
        // Rounding down starts the grid at or before the view's corner, also for negative
        // coordinates. With cells of 64, no offset and a view from 130 to 450, the first cell
        // starts at 128. The loops run one cell past the view's size to make up for that early
        // start.
        const Vec2 cells_before = (seen.corner() - background.offset) / cell;
        const Vec2 first = background.offset + Vec2{std::floor(cells_before.x), std::floor(cells_before.y)} * cell;
        // Counted, because far enough from the origin adding a cell no longer moves a coordinate.
        for (int row = 0; row * cell.y < seen.height + cell.y; ++row) {
            for (int column = 0; column * cell.x < seen.width + cell.x; ++column) {
                canvas.draw_in_box(sprite, Rect::at(first + Vec2{column * cell.x, row * cell.y}, cell));
            }
        }
    }
}

}  // namespace kestrelan::runtime
