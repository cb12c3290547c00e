/*
 * Makes sprites and surfaces, and carries drawing from the caller's coordinates to the current
 * target. Sprites all end up in `draw_source`, which applies `to_target_`, skips what would not
 * show and applies the flat colour; strips go to the screen by themselves. Target, transform and
 * flat colour are shared state, which the functions that take an action exchange while it runs and
 * then put back, so such calls can nest. `begin_frame` has to come before a frame's drawing, as it
 * takes the transform from the view, and `end_frame` after it.
 */
#include "runtime/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "runtime/bytes.hpp"
#include "runtime/shrink.hpp"

namespace kestrelan::runtime {
namespace {

Vec2 origin_point(Origin origin, Vec2 size) {
    return origin == Origin::centre ? size / 2 : Vec2{};
}

Sprite sprite_of(std::shared_ptr<platform::Texture> texture, Vec2 origin = {}) {
    if (!texture) return {};
    const Vec2 size = texture->size();
    return {.texture = std::move(texture), .size = size, .origin = origin};
}

// At least 1, also for zero, negative lengths and NaN; 10.2 becomes 11.
int whole_pixels(double length) {
    return std::max(1, saturate<int>(std::ceil(length)));
}

}  // namespace

const Sprite& Canvas::sprite(SpriteId id) {
    Sprite& sprite = catalog_[std::size_t(id)];
    // Loaded on first use and kept in a fixed array, so the returned reference stays valid as long
    // as the canvas.
    if (!sprite) {
        const auto& [file, shape] = info_of(id);
        const Vec2 size{shape.width, shape.height};
        // The frames lie side by side in one picture: four frames of 32 by 16 are loaded as 128 by
        // 16, while `size` stays that of one frame.
        sprite = {.texture = screen_.load_art(file, {size.x * shape.frames, size.y}),
                  .size = size,
                  .origin = origin_point(shape.origin, size),
                  .cap = shape.cap,
                  .frames = shape.frames};
    }
    return sprite;
}

Sprite Canvas::load_sprite(std::string_view file, Origin origin) {
    return load_sprite(file, origin, std::numeric_limits<int>::max());
}

Sprite Canvas::load_sprite(std::string_view file, Origin origin, int longest_side) {
    const auto bytes = device_.files().read(file);
    auto image = bytes ? device_.pictures().decode(*bytes) : std::nullopt;
    if (!image) return {};
    image = shrunk_to_fit(std::move(*image), longest_side);
    // Taken after shrinking, so a centred origin is the middle of the picture as it is now.
    const Vec2 size{double(image->width), double(image->height)};
    return make_sprite(std::move(*image), origin_point(origin, size));
}

Sprite Canvas::make_sprite(Image image, Vec2 origin) {
    return image.pixels.empty() ? Sprite{} : sprite_of(screen_.load_image(std::move(image)), origin);
}

Surface Canvas::make_surface(Vec2 size) {
    return {sprite_of(screen_.make_surface(whole_pixels(size.x), whole_pixels(size.y)))};
}

Surface Canvas::capture_frame() {
    return {sprite_of(screen_.capture_frame())};
}

Image Canvas::pixels(const Sprite& sprite) {
    return sprite ? screen_.read_pixels(*sprite.texture) : Image{};
}

std::optional<std::string> Canvas::png_of(const Sprite& sprite) {
    return device_.pictures().encode_png(pixels(sprite));
}

bool Canvas::save_png(const Sprite& sprite, std::string_view file) {
    const auto png = png_of(sprite);
    return png && device_.files().replace(file, *png);
}

void Canvas::draw_sprite(const Sprite& sprite, const Pose& pose, const Paint& paint, int frame) {
    // Even scaling keeps the ends in proportion by itself, and mirrored or zero scales would upset
    // the division in `draw_capped`, so those are drawn in one piece.
    if (sprite.cap > 0 && pose.scale.x != pose.scale.y && pose.scale.x > 0 && pose.scale.y > 0) {
        draw_capped(sprite, pose, paint);
    } else {
        draw_transformed(sprite, pose.transform(), paint, frame);
    }
}

// Draws the sprite as two ends and a middle. Only the middle takes up the uneven stretch; the ends
// scale as the height does.
void Canvas::draw_capped(const Sprite& sprite, const Pose& pose, const Paint& paint) {
    const Transform where = Transform::translation(-sprite.origin).then(pose.transform());
    const double width = sprite.size.x;
    const double height = sprite.size.y;
    const double cap = sprite.cap;
    // In the sprite's own units, which `where` stretches.
    const double end = std::min(cap * pose.scale.y / pose.scale.x, width / 2);

    const auto draw_slice = [&](double from, double from_width, double to, double to_width) {
        // Stretches the slice along x in the sprite's units before `where` places the whole.
        const Transform slice = Pose{{to, 0}, {to_width / from_width, 1}}.transform();
        draw_source(sprite, {from, 0, from_width, height}, slice.then(where), paint);
    };
    draw_slice(0, cap, 0, end);
    draw_slice(width - cap, cap, width - end, end);
    draw_slice(cap, width - 2 * cap, end, width - 2 * end);
}

void Canvas::draw_transformed(const Sprite& sprite, const Transform& where, const Paint& paint, int frame) {
    // Frame numbers wrap round, 5 of 4 being 1, and a negative one counts by its size, so -1 is 1
    // as well. `frames` must not be 0.
    const Rect source = Rect::at({std::abs(frame % sprite.frames) * sprite.size.x, 0}, sprite.size);
    draw_source(sprite, source, Transform::translation(-sprite.origin).then(where), paint);
}

void Canvas::draw_in_box(const Sprite& sprite, const Rect& box, const Paint& paint) {
    // Also keeps the division below away from the size of an empty sprite.
    if (!sprite) return;
    const Vec2 scale = box.size() / sprite.size;
    // Adding the scaled origin cancels the shift by `-origin` made while drawing, so the sprite's
    // corner lands on the box's corner.
    draw_sprite(sprite, {box.corner() + sprite.origin * scale, scale}, paint);
}

void Canvas::draw_part(const Sprite& sprite, const Rect& source, const Rect& box, const Paint& paint) {
    if (source.width <= 0 || source.height <= 0) return;
    draw_source(sprite, source, Pose{box.corner(), box.size() / source.size()}.transform(), paint);
}

// `where` takes a box of the source's size, with its corner at zero, to the caller's coordinates.
// `paint` is a copy because the flat colour changes it.
void Canvas::draw_source(const Sprite& sprite, const Rect& source, const Transform& where, Paint paint) {
    const Transform on_target = where.then(to_target_);
    if (!sprite || !leaves_a_trace(Rect::at({}, source.size()), on_target, paint)) return;
    if (flat_color_) {
        paint.color = *flat_color_;
        paint.silhouette = true;
    }
    screen_.draw_texture(*sprite.texture, source, on_target, paint);
}

// Tests the bounds of the transformed box, so a turned one may pass though none of it shows. No
// target means the application surface, and Blend::none counts even at an alpha of 0.
bool Canvas::leaves_a_trace(const Rect& box, const Transform& where, const Paint& paint) const {
    const Rect covered = where.bounds(box);
    const Rect target = Rect::at({}, target_ ? target_->size() : application_surface_size);
    return (paint.alpha > 0 || paint.blend == Blend::none) && covered.width > 0 && covered.height > 0 &&
           covered.overlaps(target);
}

void Canvas::draw_strip(const Sprite& sprite, std::span<const Vertex> vertices, const Paint& paint) {
    std::vector<Vertex> on_target;
    on_target.reserve(vertices.size());
    for (const auto& [position, uv] : vertices)
        on_target.push_back({to_target_(position), {uv.x / sprite.frames, uv.y}});
    screen_.draw_strip(sprite.texture.get(), on_target, paint);
}

void Canvas::clear(Color color, double alpha) {
    screen_.clear(color, alpha);
}

void Canvas::draw_into(const Surface& surface, const Action& draw) {
    if (!surface) return;
    platform::Texture* const outer_target = std::exchange(target_, surface.sprite.texture.get());
    // The empty transform makes the surface's own pixels the coordinates. The view's transform
    // would shift and scale everything drawn into it.
    const Transform outer_transform = std::exchange(to_target_, {});
    screen_.set_target(target_);
    draw();
    // Both fields are restored before the screen is told, so that it returns to the outer target,
    // which may itself be a surface.
    to_target_ = outer_transform;
    target_ = outer_target;
    screen_.set_target(target_);
}

void Canvas::draw_on_screen(const Action& draw) {
    // Maps the frame's size onto the application surface, which may have another resolution.
    const Transform outer = std::exchange(to_target_, Transform::scaling(application_surface_size / frame_size));
    draw();
    to_target_ = outer;
}

void Canvas::draw_flat(Color color, const Action& draw) {
    const auto outer = std::exchange(flat_color_, color);
    draw();
    flat_color_ = outer;
}

void Canvas::begin_frame(const View& view) {
    to_target_ = view.to_screen();
    // A stretch asked for in the last frame must not carry over into this one.
    stretched_to_.reset();
    // The last frame's layouts become the earlier ones, and those that went unused for a whole
    // frame are dropped by the clear.
    earlier_layouts_.swap(layouts_);
    layouts_.clear();
    screen_.begin_frame(application_surface_size);
}

void Canvas::end_frame() {
    if (show_automatically || stretched_to_) screen_.show_frame(stretched_to_);
}

}  // namespace kestrelan::runtime
