// What a room shows besides its objects: a colour, repeating backgrounds, and tiles.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "catalog/sprites.hpp"
#include "platform/geometry.hpp"
#include "platform/image.hpp"

namespace kestrelan::runtime {

class Canvas;

/// Repeats in both directions, behind everything else.
struct Background {
    std::optional<SpriteId> sprite{};
    Vec2 offset{};
    double scale = 1;
    bool visible = true;
};

struct Tile {
    SpriteId set{};
    Rect source{};  // The part of the set that it shows.
    Vec2 position{};
    double depth = 0;  // The tiles of one depth form a layer.
};

struct Scenery {
    Color color = colors::black;
    std::array<Background, 2> backgrounds{};
    Rect covered{};  // By something opaque, so that a view inside it needs no backgrounds.
    std::vector<Tile> tiles{};
    std::set<double> hidden_layers{};

    /// The depths that have tiles, deepest first.
    std::vector<double> layers() const;
    void draw_layer(Canvas& canvas, double depth) const;
    void draw_backgrounds(Canvas& canvas, const Rect& seen) const;
};

}  // namespace kestrelan::runtime
