// Making sprites out of sprites: outlines, and a photo cut to a card's shape.
#pragma once

#include "runtime/canvas.hpp"

namespace kestrelan::ui {

struct Outline {
    double size = 0;  // Pixels.
    Color color = colors::white;
};

/// Draws four silhouettes around the sprite's place and then, when it is given a `blend` colour, the sprite itself.
void draw_sprite_outlined(runtime::Canvas& canvas, const runtime::Sprite& sprite, int frame, const runtime::Pose& pose,
                          Outline outline, std::optional<Color> blend);

/// The ring around the sprite's shape, larger than the scaled sprite by the outline's size; its origin is the top left.
runtime::Sprite Sprite_Create_Outline_Sprite(runtime::Canvas& canvas, const runtime::Sprite& sprite, Outline outline,
                                             double scale = 1);

/// The frame with the picture laid over it, in the frame's size and origin and with the mask's alpha. The picture's
/// pose and `frame_at` say where the two stand on the screen. None when the screen can't hold it.
runtime::Sprite Sprite_On_Sprite(runtime::Canvas& canvas, const runtime::Sprite& picture,
                                 const runtime::Pose& picture_pose, const runtime::Sprite& frame, Vec2 frame_at,
                                 const runtime::Sprite& mask);

}  // namespace kestrelan::ui
