// The sprites that ship with the game, and the size in which each is laid out.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace kestrelan {

enum class SpriteId {
#define SPRITE(name, ...) name,
#include "catalog/sprites.def"
#undef SPRITE
};

/// The point of a sprite that stands on its object's position.
enum class Origin { top_left, centre };

struct SpriteShape {
    double width = 0;  // Of one frame.
    double height = 0;
    Origin origin = Origin::top_left;
    double cap = 0;  // This much of either end keeps its proportions while the middle stretches.
    int frames = 1;  // Side by side in the file.
};

struct SpriteInfo {
    std::string_view file;
    SpriteShape shape;
};

inline constexpr SpriteInfo sprite_infos[] = {
#define SPRITE(name, ...) {"art/" #name ".svg", {__VA_ARGS__}},
#include "catalog/sprites.def"
#undef SPRITE
};

inline constexpr std::size_t sprite_count = std::size(sprite_infos);

constexpr const SpriteInfo& info_of(SpriteId sprite) {
    return sprite_infos[std::size_t(sprite)];
}

}  // namespace kestrelan
