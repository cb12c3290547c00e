/*
 * Cuts an object's picture into a square grid of sprites and lets them fall as objects of their
 * own. `tarvik_init_breakable` draws the object once into a surface and copies cells out of its
 * pixels; `tarvik_destroy` later creates one `breakable_piece` for each sprite it is given. From
 * then on a piece needs neither the object nor the caller.
 */
#include "toolbox/drawing/breakable.hpp"

#include <cmath>
#include <utility>

#include "runtime/world.hpp"

namespace kestrelan::toolbox {
namespace {

constexpr double fall_per_step = 10;
constexpr double most_drift = 5;

/// Upright, untinted and opaque, but at the object's scale; the origin is scaled too, or part of it would be cut off.
Image picture_of(const runtime::Object& object) {
    runtime::Canvas& canvas = object.world().canvas();
    const Rect box = Transform::scaling(object.scale()).bounds(object.sprite.box());
    const runtime::Surface surface = canvas.make_surface(box.size());
    if (!surface) return {};
    canvas.draw_into(surface, [&] {
        // Shifting by the negative corner brings the box to the surface's origin: a box from (-32,
        // -32) is drawn at (32, 32).
        canvas.draw_sprite(object.sprite, {-box.corner(), object.scale()}, {}, int(object.image_index));
    });
    return canvas.pixels(surface.sprite);
}

Image cell_of(const Image& whole, int column, int row, int across) {
    Image cell(whole.width / across, whole.height / across);
    // Multiplies before dividing, which spreads the leftover pixels: a width of 11 cut in 3 gives
    // cells 3 wide that start at 0, 3 and 7. No cell reaches past the picture.
    const int left = column * whole.width / across;
    const int top = row * whole.height / across;
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) cell.at(x, y) = whole.at(left + x, top + y);
    }
    return cell;
}

}  // namespace

std::vector<runtime::Sprite> tarvik_init_breakable(const runtime::Object& object, int amount) {
    const int across = amount >= 1 && amount <= 3 ? amount + 1 : 2;
    const Image whole = picture_of(object);

    std::vector<runtime::Sprite> pieces;
    for (int i = 0; i < across * across; ++i) {
        pieces.push_back(object.world().canvas().make_sprite(cell_of(whole, i % across, i / across, across)));
    }
    return pieces;
}

void tarvik_destroy(runtime::Object& object, const std::vector<runtime::Sprite>& pieces, bool destroy) {
    runtime::World& world = object.world();
    // A width of 64 and 4 pieces give offsets of 0, 16, 32 and 48 from the object's position.
    // Without pieces the loop does not run and the spacing goes unused.
    const double spacing = object.size().x / double(pieces.size());
    // `abs` keeps the upper end of the random range from falling below 0.
    const int half_height = int(std::abs(object.size().y) / 2);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Vec2 offset{double(i) * spacing, double(world.random().whole(0, half_height))};
        world.create<breakable_piece>({.at = object.position() + offset}, pieces[i]);
    }
    if (destroy) object.destroy();
}

breakable_piece::breakable_piece(runtime::World& world, runtime::Sprite picture)
    : Object(world, Kind::breakable_piece) {
    sprite = std::move(picture);
}

void breakable_piece::create() {
    // Chosen once, so a piece falls in a straight line.
    myRandomFall = world().random().real(-most_drift, most_drift);
    image_angle = world().random().real(0, 360);
}

void breakable_piece::step() {
    move_to(position() + Vec2{myRandomFall, fall_per_step});
    if (!bounds().overlaps(Rect::at({}, world().room_size()))) destroy();
}

}  // namespace kestrelan::toolbox
