// The base of everything that stands in a room.
#pragma once

#include <memory>
#include <optional>

#include "catalog/kinds.hpp"
#include "catalog/sprites.hpp"
#include "platform/controls.hpp"
#include "platform/network.hpp"
#include "runtime/handle.hpp"
#include "runtime/sprite.hpp"
#include "runtime/tweens.hpp"

namespace kestrelan::runtime {

class Canvas;
class World;

/// Made by `World::create`. A constructor only sets fields; what needs a position or other objects goes into `create`.
class Object {
public:
    explicit Object(World& world, Kind kind = Kind::object, std::optional<SpriteId> sprite = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    Kind kind() const { return kind_; }
    /// Counts up in creation order.
    int id() const { return id_; }

    /// Runs `destroyed` and takes the object out of the game; its memory lasts to the end of the frame.
    void destroy();
    bool alive() const { return *alive_; }

    Vec2 position() const { return {x, y}; }
    void move_to(Vec2 to);
    Vec2 scale() const { return {image_xscale, image_yscale}; }
    void set_scale(Vec2 to);
    void set_scale(double both) { set_scale({both, both}); }
    /// The sprite's size after scaling.
    Vec2 size() const { return sprite.size * scale(); }
    /// Scales the sprite to this size.
    void set_size(Vec2 to);
    Pose pose() const { return {position(), scale(), image_angle}; }

    /// The upright box around the collision shape; a point for an object without one.
    Rect bounds() const;
    bool contains(Vec2 point) const;
    /// Whether the two objects' boxes overlap, with this one standing where it is or at the given position.
    bool meets(const Object& other) const { return meets_at(position(), other); }
    bool meets_at(Vec2 at, const Object& other) const;

    /// `property` is a field of this object.
    TaskHandle tween(double& property, Tween how);
    TaskHandle tween(Setter setter, Tween how);
    /// Drives both scales.
    TaskHandle tween_scale(Tween how);
    /// Runs the action after the begin steps of the frame that lies `steps` ahead.
    TaskHandle after(int steps, Action action);

    void draw_self(Canvas& canvas) const;

    // Handlers, in the order of a life and of a frame. An object created during one of a frame's phases joins in from
    // the next phase on.
    virtual void create() {}
    virtual void game_start() {}
    virtual void room_start() {}
    virtual void begin_step() {}
    virtual void network_event(const platform::NetworkEvent&) {}
    virtual void key_pressed(Key) {}
    virtual void key_released(Key) {}
    /// The left button or a finger came down on this object.
    virtual void pointer_pressed() {}
    /// The left button or the first finger came down, or up, anywhere.
    virtual void global_pressed() {}
    virtual void global_released() {}
    virtual void step() {}
    virtual void end_step() {}
    virtual void draw(Canvas& canvas) { draw_self(canvas); }
    virtual void post_draw(Canvas&) {}
    virtual void room_end() {}
    /// Also before a restart.
    virtual void game_end() {}
    /// Only through `destroy`: an object that goes with its room or with the game just has its destructor run.
    virtual void destroyed() {}

    double x = 0;
    double y = 0;
    double depth = 0;  // The deepest is drawn first; of equal depths, the oldest.
    Sprite sprite;
    std::optional<Rect> mask;  // The collision shape as seen from the sprite's origin, when it is not the sprite's box.
    double image_xscale = 1;
    double image_yscale = 1;
    double image_angle = 0;
    double image_alpha = 1;
    Color image_blend = colors::white;
    double image_index = 0;
    double image_speed = 0;  // Frames of the sprite per step.
    bool visible = true;
    bool persistent = false;  // Lives on across room changes.
    bool active = true;       // An inactive object gets no events and is found by no query.
    // Set by the constructor of a class that handles network events: only such objects are told of them, since a host
    // may take thousands of datagrams in a frame.
    bool hears_network = false;
    bool phy_active = true;  // The switch of its physics body, which holds the motion below still.

    // Motion, applied between step and end step.
    double hspeed = 0;
    double vspeed = 0;
    double direction = 0;
    double friction = 0;
    double gravity = 0;
    double gravity_direction = 270;

private:
    template <class>
    friend class Handle;
    friend class World;

    Rect shape() const { return mask.value_or(sprite.box()); }
    void apply_motion();

    World& world_;
    Kind kind_;
    int id_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool being_destroyed_ = false;
};

}  // namespace kestrelan::runtime
