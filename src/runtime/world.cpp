/*
 * Drives the game one frame at a time: frame() reads the input, runs a step or feeds the open
 * message box, draws, and then carries out a requested ending or room change. The population owns
 * the objects, while the draw order holds bare pointers to them. A destroyed object is therefore
 * only marked during the frame and removed by sweep() at its end or on leaving a room.
 */
#include "runtime/world.hpp"

#include <algorithm>

namespace kestrelan::runtime {

World::World(platform::Device& device)
    : device_(device),
      canvas_(device),
      audio_(device.speakers()),
      random_(device.system().random_seed()),
      messages_(device.dialogs()),
      view_{Rect::at({}, frame_size)} {}

World::~World() {
    clear();
}

void World::clear() {
    tweens_.clear();
    timers_.clear();
    // Emptied before the population, whose sweep would leave its pointers dangling.
    draw_order_.clear();
    for (Object* object : population_.everyone()) *object->alive_ = false;
    population_.sweep();
}

Object* World::create(Kind kind, const Placement& where) {
    const Factory& factory = factories_[std::size_t(kind)];
    return factory.make ? &add(factory.make(), where, factory.handlers) : nullptr;
}

// The placement is applied before create() runs, so create() sees it and may override it. The
// object is already in the population and the draw order by then. If create() destroys it, the
// returned reference still holds until the next sweep.
Object& World::add(std::unique_ptr<Object> owned, const Placement& where, FrameHandlers handlers) {
    Object& object = *owned;
    object.id_ = ++objects_created_;
    object.move_to(where.at);
    if (where.sprite) object.sprite = canvas_.sprite(*where.sprite);
    if (where.size) object.set_size(*where.size);
    if (where.depth) object.depth = *where.depth;

    population_.add(std::move(owned), handlers);
    draw_order_.push_back(&object);
    object.create();
    return object;
}

void World::activate(const std::function<bool(const Object&)>& wanted) {
    for (Object* object : population_.everyone()) {
        if (!object->active && wanted(*object)) object->active = true;
    }
}

void World::restart_game() {
    // An ending already requested stands, whereas end_game() overrides a restart.
    if (requested_ == Outcome::running) requested_ = Outcome::restart;
}

void World::show_error(std::string text, bool fatal) {
    log("ERROR: " + text);
    show_message(std::move(text));
    // The box can still be read, because frame() goes on answering `running` until it is closed.
    if (fatal) end_game();
}

// The arguments are passed on as lvalues and not forwarded, because the same ones go to every
// object in turn.
template <class... Parameters, class... Arguments>
void World::tell_all(void (Object::*handler)(Parameters...), Arguments&&... arguments) {
    for (Object& object : all()) (object.*handler)(arguments...);
}

template <class... Parameters, class... Arguments>
void World::tell_handling(FrameHandler which, void (Object::*handler)(Parameters...), Arguments&&... arguments) {
    for (Object& object : Instances<Object>(population_.handling(which))) (object.*handler)(arguments...);
}

void World::start(Room first_room) {
    enter(first_room, true);
}

// The view, scenery and input are reset before populate(), so what the new objects' create()
// changes in them is kept. Persistent objects from the last room are told of room_start too.
void World::enter(Room room, bool game_starts) {
    const RoomLayout& layout = layouts_[std::size_t(room)];
    room_ = room;
    scenery_ = layout.scenery;
    view_ = {Rect::at({}, frame_size)};
    input_.forget();

    if (layout.populate) layout.populate();
    if (game_starts) tell_all(&Object::game_start);
    if (layout.creation_code) layout.creation_code();
    tell_all(&Object::room_start);
}

void World::leave_room() {
    tell_all(&Object::room_end);
    // Goes through everyone(), as inactive objects must go too, although tell_all() doesn't reach
    // them.
    for (Object* object : population_.everyone()) {
        if (!object->persistent) *object->alive_ = false;
    }
    sweep();
}

World::Outcome World::frame() {
    input_.update(device_.controls().poll(), view_);
    audio_.advance();
    // Closing comes before an open box, whose messages are dropped so that they can't hold up the
    // ending.
    if (input_.close_requested()) {
        messages_.clear();
        end_game();
    } else if (messages_.open()) {
        if (messages_.take_input(input_)) input_.forget();
    } else if (!game_over_) {
        run_step();
    }
    draw();
    finish_frame();
    // After the game is over, frames go on drawing the messages until the last is dismissed, and
    // only then is the outcome given.
    return game_over_ && !messages_.open() ? requested_ : Outcome::running;
}

void World::run_step() {
    // Both schedules admit their tasks before either advances, so a timer started by a tween's
    // action waits for the next step.
    tweens_.begin_frame();
    timers_.begin_frame();

    tweens_.advance();
    tell_handling(FrameHandler::begin_step, &Object::begin_step);
    timers_.advance();
    network_events_.clear();
    device_.network().poll(network_events_);
    for (const platform::NetworkEvent& event : network_events_) {
        for (Object& object : Instances<Object>(population_.hearing_network())) object.network_event(event);
    }
    dispatch_input();
    tell_handling(FrameHandler::step, &Object::step);
    tell_all(&Object::apply_motion);
    tell_handling(FrameHandler::end_step, &Object::end_step);
}

void World::dispatch_input() {
    // What one of these handlers creates is not told of the input that made it.
    const Instances<Object> listeners = all();
    for (const Key key : input_.pressed_keys()) {
        for (Object& object : listeners) object.key_pressed(key);
    }
    for (const Key key : input_.released_keys()) {
        for (Object& object : listeners) object.key_released(key);
    }
    for (int number = 0; number < pointer_count; ++number) {
        const Pointer& pointer = input_.pointer(number);
        if (!pointer.pressed) continue;
        for (Object& object : listeners) {
            if (object.contains(pointer.position)) object.pointer_pressed();
        }
    }
    // The global handlers run once for a press, after pointer_pressed() has gone to the objects
    // under any pointer. A prompt opened by a press is not among the listeners, or its own
    // global_pressed() could close it at once.
    if (input_.pointer().pressed) {
        for (Object& object : listeners) object.global_pressed();
    }
    if (input_.pointer().released) {
        for (Object& object : listeners) object.global_released();
    }
}

void World::draw() {
    canvas_.begin_frame(view_);
    scenery_.draw_backgrounds(canvas_, view_);
    if (!game_over_) draw_room();
    messages_.draw(canvas_);
    if (!game_over_) tell_handling(FrameHandler::post_draw, &Object::post_draw, canvas_);
    canvas_.end_frame();
}

void World::draw_room() {
    const auto drawn_earlier = [](const Object* a, const Object* b) {
        // Greater depths are drawn first, and at equal depth the older object. The ids differ, so
        // the order is fully determined although std::sort is not stable.
        return a->depth != b->depth ? a->depth > b->depth : a->id() < b->id();
    };
    if (!std::is_sorted(draw_order_.begin(), draw_order_.end(), drawn_earlier)) {
        std::sort(draw_order_.begin(), draw_order_.end(), drawn_earlier);
    }

    const std::vector<double> layers = scenery_.layers();
    auto layer = layers.begin();
    // Draws the layers at or behind the given depth that are still due. With a layer at 100 and
    // objects at 200, 100 and 0, it comes between the first two. `layer` only moves forward, so
    // the layers must be listed from the greatest depth down.
    const auto draw_layers_behind = [&](double depth) {
        for (; layer != layers.end() && *layer >= depth; ++layer) {
            if (!scenery_.hidden_layers.contains(*layer)) scenery_.draw_layer(canvas_, *layer);
        }
    };
    for (Object& object : Instances<Object>(draw_order_)) {
        draw_layers_behind(object.depth);
        if (object.visible) object.draw(canvas_);
    }
    // Whatever is left lies in front of the last object.
    draw_layers_behind(-INFINITY);
}

void World::finish_frame() {
    if (game_over_) return;
    // An ending wins over a room change, in which case no room_end is told.
    if (requested_ != Outcome::running) {
        tell_all(&Object::game_end);
        game_over_ = true;
        canvas_.show_automatically = true;  // A last message may still have to be read.
    } else if (const auto room = std::exchange(next_room_, std::nullopt)) {
        leave_room();
        enter(*room, false);
    }
    sweep();
}

void World::sweep() {
    // Must precede the population's sweep, since alive() is read through the pointers.
    std::erase_if(draw_order_, [](const Object* object) { return !object->alive(); });
    population_.sweep();
}

}  // namespace kestrelan::runtime
