// One running game as its objects see it: the room, the other objects, the frame, and the device.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/rooms.hpp"
#include "platform/device.hpp"
#include "runtime/audio.hpp"
#include "runtime/canvas.hpp"
#include "runtime/input.hpp"
#include "runtime/instances.hpp"
#include "runtime/message_boxes.hpp"
#include "runtime/random.hpp"
#include "runtime/scenery.hpp"

namespace kestrelan::runtime {

/// Where a new object stands. What is left out stays as its constructor set it.
struct Placement {
    Vec2 at{};
    std::optional<Vec2> size{};
    std::optional<double> depth{};
    std::optional<SpriteId> sprite{};
};

struct RoomLayout {
    Vec2 size = frame_size;
    Scenery scenery{};
    Action populate{};       // Creates the room's objects, at every entry.
    Action creation_code{};  // Runs after that, and after `game_start` in the first room.
};

class World {
public:
    enum class Outcome { running, restart, ended };

    explicit World(platform::Device& device);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    platform::Device& device() const { return device_; }
    platform::Files& files() const { return device_.files(); }
    platform::System& system() const { return device_.system(); }
    /// True on phones and tablets of every make.
    bool android() const { return is_mobile(system().type()); }
    void log(std::string_view line) const { system().log(line); }

    Input& input() { return input_; }
    Canvas& canvas() { return canvas_; }
    Audio& audio() { return audio_; }
    Random& random() { return random_; }
    /// Seeds the random generator anew.
    void randomize() { random_ = Random(system().random_seed()); }

    /// Constructs `T(world, arguments...)`, places it and runs its `create`, which may already destroy it.
    template <class T, class... Arguments>
    T& create(const Placement& where, Arguments&&... arguments) {
        return static_cast<T&>(
            add(std::make_unique<T>(*this, std::forward<Arguments>(arguments)...), where, frame_handlers_of<T>()));
    }

    /// Lets the kind be created by its number, as `T(world, arguments...)`. Pass references through `std::ref`.
    template <class T, class... Arguments>
    void define(Kind kind, Arguments... arguments) {
        factories_[std::size_t(kind)] = {[this, arguments...] { return std::make_unique<T>(*this, arguments...); },
                                         frame_handlers_of<T>()};
    }

    /// Null for a kind that was not defined.
    Object* create(Kind kind, const Placement& where);

    /// By class, derived classes included.
    template <class T = Object>
    Instances<T> all() const {
        return Instances<T>(population_.of_class<T>());
    }
    template <class T>
    T* first() const {
        return all<T>().first();
    }
    template <class T>
    bool exists() const {
        return first<T>() != nullptr;
    }
    /// The oldest whose collision shape holds the point.
    template <class T>
    T* at(Vec2 point) const {
        return all<T>().find([&](const T& object) { return object.contains(point); });
    }

    /// By exact kind.
    Instances<Object> all(Kind kind) const { return Instances<Object>(population_.of_kind(kind)); }
    Object* first(Kind kind) const { return all(kind).first(); }
    bool exists(Kind kind) const { return first(kind) != nullptr; }
    /// Brings back the inactive objects that `wanted` picks, which no query finds.
    void activate(const std::function<bool(const Object&)>& wanted);

    void define_room(Room room, RoomLayout layout) { layouts_[std::size_t(room)] = std::move(layout); }
    Room room() const { return room_; }
    /// Window templates stand here, and do nothing while they do.
    bool in_first_room() const { return room_ == Room::rm_Ulv_Intro; }
    Vec2 room_size() const { return layouts_[std::size_t(room_)].size; }
    Scenery& scenery() { return scenery_; }
    View& view() { return view_; }

    // These three take effect at the end of the frame. Going to the current room restarts it.
    void go_to(Room room) { next_room_ = room; }
    void restart_game();
    void end_game() { requested_ = Outcome::ended; }

    /// From the next frame on the game stands still until the player dismisses the box; then `then` runs.
    void show_message(std::string text, Action then = {}) { messages_.show(std::move(text), std::move(then)); }
    /// The same, also written to the debug output; a fatal error then ends the game.
    void show_error(std::string text, bool fatal);
    bool message_open() const { return messages_.open(); }

    void start(Room first_room = Room::rm_Ulv_Intro);
    /// Once it answers anything but `running`, every `game_end` has run and the world is spent.
    Outcome frame();
    /// Drops every object without running a handler: for an owner whose other members the objects refer to.
    void clear();

private:
    friend class Object;

    Object& add(std::unique_ptr<Object> object, const Placement& where, FrameHandlers handlers);
    template <class... Parameters, class... Arguments>
    void tell_all(void (Object::*handler)(Parameters...), Arguments&&... arguments);
    /// Tells only those objects that may have the handler of their own.
    template <class... Parameters, class... Arguments>
    void tell_handling(FrameHandler which, void (Object::*handler)(Parameters...), Arguments&&... arguments);

    void enter(Room room, bool game_starts);
    void leave_room();
    void run_step();
    void dispatch_input();
    void draw();
    void draw_room();
    void finish_frame();
    void sweep();

    platform::Device& device_;
    Input input_;
    std::vector<platform::NetworkEvent> network_events_;  // Of this step; kept so that a flood allocates nothing.
    Canvas canvas_;
    Audio audio_;
    Random random_;
    MessageBoxes messages_;

    std::array<RoomLayout, room_count> layouts_;
    Room room_ = Room::rm_Ulv_Intro;
    std::optional<Room> next_room_;
    Scenery scenery_;
    View view_;

    struct Factory {
        std::function<std::unique_ptr<Object>()> make;
        FrameHandlers handlers;
    };
    std::array<Factory, kind_count> factories_;
    Population population_;
    int objects_created_ = 0;
    std::vector<Object*> draw_order_;
    Schedule tweens_;
    Schedule timers_;

    Outcome requested_ = Outcome::running;
    bool game_over_ = false;
};

}  // namespace kestrelan::runtime
