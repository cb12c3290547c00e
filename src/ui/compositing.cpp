/*
 * Builds new sprites by drawing existing ones into a temporary surface and reading its pixels
 * back. The outline sprite reuses the outline drawing that also serves the screen directly, while
 * the cut photo takes its colours from one render and its alpha from a second. A render without a
 * surface gives an empty image.
 */
#include "ui/compositing.hpp"

#include <utility>

namespace kestrelan::ui {
namespace {

using runtime::Canvas;
using runtime::Pose;
using runtime::Sprite;

/// The pixels that `draw` leaves on a transparent surface; unlike the surface, they outlive a reset of the display.
Image render(Canvas& canvas, Vec2 size, const runtime::Action& draw) {
    const runtime::Surface surface = canvas.make_surface(size);
    if (!surface) return {};
    canvas.draw_into(surface, draw);
    return canvas.pixels(surface.sprite);
}

}  // namespace

void draw_sprite_outlined(Canvas& canvas, const Sprite& sprite, int frame, const Pose& pose, Outline outline,
                          std::optional<Color> blend) {
    // With a scale of 1 and a size of 4, each silhouette stands 5 pixels from the sprite's place.
    const Vec2 reach = pose.scale + Vec2{outline.size, outline.size};
    canvas.draw_flat(outline.color, [&] {
        for (const Vec2 side : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}}) {
            canvas.draw_sprite(sprite, {pose.position + side * reach, pose.scale, pose.angle}, {}, frame);
        }
    });
    if (blend) canvas.draw_sprite(sprite, pose, {.color = *blend}, frame);
}

Sprite Sprite_Create_Outline_Sprite(Canvas& canvas, const Sprite& sprite, Outline outline, double scale) {
    const Vec2 margin{outline.size, outline.size};
    // Half the margin goes on each side: with size 4 and scale 1, a 100x50 sprite gets a 104x54
    // surface and its corner lies at (2, 2).
    const Pose pose{sprite.origin * scale + margin / 2, {scale, scale}};
    Image ring = render(canvas, sprite.size * scale + margin, [&] {
        draw_sprite_outlined(canvas, sprite, 0, pose, outline, std::nullopt);
        // Comes after the silhouettes, because it cuts the sprite's own shape out of them and
        // leaves the ring.
        canvas.draw_sprite(sprite, pose, {.color = colors::black, .blend = Blend::subtract});
    });
    return canvas.make_sprite(std::move(ring));
}

Sprite Sprite_On_Sprite(Canvas& canvas, const Sprite& picture, const Pose& picture_pose, const Sprite& frame,
                        Vec2 frame_at, const Sprite& mask) {
    // Turns screen positions into surface positions. A frame at (300, 200) with origin (50, 80)
    // has its corner at (250, 120), so a picture at (310, 220) is drawn at (60, 100).
    const Vec2 frame_corner = frame_at - frame.origin;
    Image result = render(canvas, frame.size, [&] {
        canvas.draw_sprite(frame, {frame.origin});
        canvas.draw_sprite(picture, {picture_pose.position - frame_corner, picture_pose.scale, picture_pose.angle});
    });
    const Image shape = render(canvas, frame.size, [&] { canvas.draw_in_box(mask, Rect::at({}, frame.size)); });
    // The sizes differ if just one render failed; the loop below indexes both images by the same
    // `i`.
    if (shape.pixels.size() != result.pixels.size()) return {};

    // The mask's alpha replaces the drawn one, so whatever the picture covers outside the shape
    // disappears.
    for (std::size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i].alpha = shape.pixels[i].alpha;
    return canvas.make_sprite(std::move(result), frame.origin);
}

}  // namespace kestrelan::ui
