// Drawing sprites with shadows and outlines.
#pragma once

#include "runtime/canvas.hpp"
#include "runtime/object.hpp"

namespace kestrelan::toolbox {

/// A tinted copy that lies `length` away in `direction`.
struct Shadow {
    double length = 0;
    double direction = 0;
    Color color = colors::black;
    double alpha = 1;

    Vec2 offset() const { return turned({length, 0}, direction); }
    Paint paint() const { return {color, alpha}; }
};

// These draw the shadow alone.
void draw_shadow(runtime::Canvas& canvas, const runtime::Object& object, const Shadow& shadow);
void draw_shadow_ext(runtime::Canvas& canvas, const runtime::Object& object, const Shadow& shadow, Vec2 scale,
                     double angle);
/// Of a surface that stands at the room's origin.
void draw_shadow_surface(runtime::Canvas& canvas, const runtime::Surface& surf, const Shadow& shadow);
/// The shadow that goes with `draw_self_angle_scale`.
void draw_shadow_transform(runtime::Canvas& canvas, const runtime::Object& object, const Shadow& shadow);

/// Turns the sprite first and scales it along the screen's axes afterwards, as a disc seen from the side spins.
void draw_self_angle_scale(runtime::Canvas& canvas, const runtime::Object& object);

// These draw the shadow and then the sprite.
void draw_sprite_ext_shadow(runtime::Canvas& canvas, const runtime::Sprite& sprite, int frame,
                            const runtime::Pose& pose, const Paint& paint, const Shadow& shadow);
/// The sprite is drawn plainly; only its shadow takes the object's scales and angle.
void draw_sprite_shadow(runtime::Canvas& canvas, const runtime::Object& object, const runtime::Sprite& sprite,
                        int frame, Vec2 at, const Shadow& shadow);

/// The object as it draws itself, over four flat copies of it that lie `size` to each side.
void draw_sprite_outlined_spine(runtime::Canvas& canvas, runtime::Object& object, double size, Color color);

}  // namespace kestrelan::toolbox
