/*
 * Draws sprites with shifted, tinted copies as shadows, or over flat copies as an outline.
 * Position and paint of a shadow come from `Shadow`; the functions differ in the scale and angle
 * that they give the copy. Where both are drawn, the shadow goes first so that the sprite covers
 * it.
 */
#include "toolbox/drawing/shadows.hpp"

namespace kestrelan::toolbox {
namespace {

using runtime::Canvas;
using runtime::Object;

void draw_turned_then_scaled(Canvas& canvas, const Object& object, Vec2 offset, const Paint& paint) {
    // The order makes the effect: at 90 degrees with a scale of (1, 0.5), the turned sprite loses
    // half its height on screen. Scaling first would halve its width on screen instead.
    const Transform where = Transform::rotation(object.image_angle)
                                .then(Transform::scaling(object.scale()))
                                .then(Transform::translation(object.position() + offset));
    // The cast drops the fraction of an animation in progress: 2.7 shows frame 2.
    canvas.draw_transformed(object.sprite, where, paint, int(object.image_index));
}

}  // namespace

void draw_shadow(Canvas& canvas, const Object& object, const Shadow& shadow) {
    draw_shadow_ext(canvas, object, shadow, object.scale(), object.image_angle);
}

void draw_shadow_ext(Canvas& canvas, const Object& object, const Shadow& shadow, Vec2 scale, double angle) {
    canvas.draw_sprite(object.sprite, {object.position() + shadow.offset(), scale, angle}, shadow.paint(),
                       int(object.image_index));
}

void draw_shadow_surface(Canvas& canvas, const runtime::Surface& surf, const Shadow& shadow) {
    // A surface that does not exist is skipped without drawing.
    if (surf) canvas.draw_sprite(surf.sprite, {shadow.offset()}, shadow.paint());
}

void draw_shadow_transform(Canvas& canvas, const Object& object, const Shadow& shadow) {
    draw_turned_then_scaled(canvas, object, shadow.offset(), shadow.paint());
}

void draw_self_angle_scale(Canvas& canvas, const Object& object) {
    // Shares its transform with `draw_shadow_transform`, so both keep the same shape; a change to
    // one alone would pull them apart.
    draw_turned_then_scaled(canvas, object, {}, {object.image_blend, object.image_alpha});
}

void draw_sprite_ext_shadow(Canvas& canvas, const runtime::Sprite& sprite, int frame, const runtime::Pose& pose,
                            const Paint& paint, const Shadow& shadow) {
    canvas.draw_sprite(sprite, {pose.position + shadow.offset(), pose.scale, pose.angle}, shadow.paint(), frame);
    canvas.draw_sprite(sprite, pose, paint, frame);
}

void draw_sprite_shadow(Canvas& canvas, const Object& object, const runtime::Sprite& sprite, int frame, Vec2 at,
                        const Shadow& shadow) {
    // Both copies stand at `at`; the object's own position plays no part.
    canvas.draw_sprite(sprite, {at + shadow.offset(), object.scale(), object.image_angle}, shadow.paint(), frame);
    canvas.draw_sprite(sprite, {at}, {}, frame);
}

void draw_sprite_outlined_spine(Canvas& canvas, Object& object, double size, Color color) {
    const Vec2 home = object.position();
    // Calls the object's own drawing instead of drawing its sprite, so the outline follows
    // whatever `draw_self` shows.
    canvas.draw_flat(color, [&] {
        for (const Vec2 side : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
            // Counts from `home` each time, so the shifts do not add up.
            object.move_to(home + side * size);
            object.draw_self(canvas);
        }
    });
    // Has to come before the last drawing, or the object would be drawn, and left, `size` away
    // from its place.
    object.move_to(home);
    object.draw_self(canvas);
}

}  // namespace kestrelan::toolbox
