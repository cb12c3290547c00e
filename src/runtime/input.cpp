/*
 * Turns a queue of platform events into the state of one frame. `update` clears what belonged to
 * the last frame, then applies events in order until one has to wait; that one and those behind it
 * stay queued for the next frame. Held keys and pointers carry over between frames, while presses,
 * releases, wheel and typing do not.
 */
#include "runtime/input.hpp"

#include <algorithm>

namespace kestrelan::runtime {

void Input::update(std::vector<platform::InputEvent> events, const View& view) {
    clear_frame();
    std::move(events.begin(), events.end(), std::back_inserter(waiting_));
    // With the frame just cleared, the first event never has to wait, so the queue moves on in
    // each update. A press and release that arrive together take two frames.
    while (!waiting_.empty() && !must_wait(waiting_.front())) {
        std::visit([this](const auto& event) { apply(event); }, waiting_.front());
        waiting_.pop_front();
    }
    // Done for pointers without an event too, since the view may have moved under them.
    for (Pointer& pointer : pointers_) pointer.position = view.to_room(pointer.on_screen);
}

// Events still waiting are kept, and the next `update` applies them.
void Input::forget() {
    clear_frame();
    for (Pointer& pointer : pointers_) pointer.held = false;
    held_.reset();
    last_key_ = Key::none;
}

bool Input::pressed(Key key) const {
    return std::find(pressed_.begin(), pressed_.end(), key) != pressed_.end();
}

void Input::clear_frame() {
    for (Pointer& pointer : pointers_) pointer.pressed = pointer.released = false;
    wheel_ = 0;
    pressed_.clear();
    released_.clear();
    typing_.clear();
    close_requested_ = false;
}

bool Input::must_wait(const platform::InputEvent& event) const {
    if (const auto* motion = std::get_if<platform::PointerEvent>(&event)) {
        const Pointer& moved = pointer(motion->pointer);
        // A press may move the focus, so what was typed before it is delivered first.
        const bool after_typing = motion->action == platform::PointerEvent::Action::press && !typing_.empty();
        // Moves wait as well, so the position stays where the press or release happened.
        return moved.pressed || moved.released || after_typing;
    }
    if (const auto* key = std::get_if<platform::KeyEvent>(&event)) {
        // Shift and Ctrl stay down for the frame of the key that they were pressed with.
        return key->action == platform::KeyEvent::Action::release && pressed(key->key);
    }
    // What was typed last still reaches its field before the game ends.
    return std::holds_alternative<platform::CloseEvent>(event) && !typing_.empty();
}

void Input::apply(const platform::PointerEvent& event) {
    using Action = platform::PointerEvent::Action;
    Pointer& pointer = pointers_[std::size_t(event.pointer)];
    pointer.on_screen = event.position;
    if (event.action == Action::press) pointer.pressed = pointer.held = true;
    // A release counts only if the pointer was held, so one that follows `forget` is not reported.
    if (event.action == Action::release) pointer.released = std::exchange(pointer.held, false);
}

void Input::apply(const platform::WheelEvent& event) {
    wheel_ += event.notches;
}

void Input::apply(const platform::KeyEvent& event) {
    using Action = platform::KeyEvent::Action;
    if (event.action == Action::release) {
        // Must be asked before the key's bit is cleared.
        if (held(event.key)) released_.push_back(event.key);
        held_.reset(std::size_t(event.key));
        return;
    }
    if (event.action == Action::press) {
        held_.set(std::size_t(event.key));
        pressed_.push_back(event.key);
        last_key_ = event.key;
    }
    // A repeat gets here without counting as a new press.
    typing_.push_back({.key = event.key, .control = held(Key::control)});
}

void Input::apply(const platform::TextEvent& event) {
    typing_.push_back({.text = event.text});
}

void Input::apply(const platform::CloseEvent&) {
    close_requested_ = true;
}

}  // namespace kestrelan::runtime
