/*
 * Gives game objects their life cycle, geometry and motion, and hands tweens and timers to the
 * world with the object as their owner. An object counts as alive until `destroyed` has returned,
 * and its memory is freed separately.
 */
#include "runtime/object.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/world.hpp"

namespace kestrelan::runtime {

Object::Object(World& world, Kind kind, std::optional<SpriteId> sprite) : world_(world), kind_(kind) {
    if (sprite) this->sprite = world.canvas().sprite(*sprite);
}

// Handles share this flag, so they go empty even when the object is deleted without `destroy`.
Object::~Object() {
    *alive_ = false;
}

void Object::destroy() {
    if (!alive() || being_destroyed_) return;
    // Set before the handler, so that a `destroy` called from within it returns at once.
    being_destroyed_ = true;
    destroyed();
    *alive_ = false;
}

void Object::move_to(Vec2 to) {
    x = to.x;
    y = to.y;
}

void Object::set_scale(Vec2 to) {
    image_xscale = to.x;
    image_yscale = to.y;
}

void Object::set_size(Vec2 to) {
    assert(sprite && "only a sprite can be scaled to a size");
    set_scale(to / sprite.size);
}

Rect Object::bounds() const {
    return pose().transform().bounds(shape());
}

bool Object::contains(Vec2 point) const {
    // Takes the point back into the sprite's own space instead of testing against `bounds()`.
    return shape().contains(pose().transform().undo(point));
}

bool Object::meets_at(Vec2 at, const Object& other) const {
    // Tests this object as if it stood at `at`, without moving it.
    return &other != this && bounds().moved(at - position()).overlaps(other.bounds());
}

// Holds a reference, so the property must outlive the tween.
TaskHandle Object::tween(double& property, Tween how) {
    return tween([&property](double value) { property = value; }, std::move(how));
}

TaskHandle Object::tween(Setter setter, Tween how) {
    return world_.tweens_.start_tween(*this, std::move(setter), std::move(how));
}

TaskHandle Object::tween_scale(Tween how) {
    return tween([this](double value) { set_scale(value); }, std::move(how));
}

TaskHandle Object::after(int steps, Action action) {
    return world_.timers_.start_timer(*this, steps, std::move(action));
}

void Object::draw_self(Canvas& canvas) const {
    canvas.draw_sprite(sprite, pose(), {.color = image_blend, .alpha = image_alpha}, int(image_index));
}

void Object::apply_motion() {
    // Wraps round: 3.5 + 1 with 4 frames gives 0.5.
    if (image_speed != 0) image_index = std::fmod(image_index + image_speed, sprite.frames);
    // Animation goes on above even when motion is off.
    if (!phy_active || (hspeed == 0 && vspeed == 0 && gravity == 0)) return;

    Vec2 velocity{hspeed, vspeed};
    // Friction shortens the velocity without turning it: (3, 4) with friction 1 becomes (2.4,
    // 3.2). It stops at 0 rather than reversing, and the test avoids dividing by 0.
    if (const double speed = length(velocity); speed > 0)
        velocity = velocity * (std::max(0.0, speed - friction) / speed);
    velocity = velocity + turned({gravity, 0}, gravity_direction);
    hspeed = velocity.x;
    vspeed = velocity.y;
    // Moves by the new velocity, so gravity acts in the same step.
    move_to(position() + velocity);
}

}  // namespace kestrelan::runtime
