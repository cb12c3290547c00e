// The state of pointers and keys during one frame.
#pragma once

#include <array>
#include <bitset>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.hpp"
#include "runtime/view.hpp"

namespace kestrelan::runtime {

struct Pointer {
    Vec2 position{};   // In the room, under the view that the player last saw.
    Vec2 on_screen{};  // In the frame.
    bool held = false;
    bool pressed = false;   // In this frame.
    bool released = false;  // In this frame.
};

/// Either a key, repeats included, or the text that a key produced.
struct Keystroke {
    Key key = Key::none;
    std::string text{};
    bool control = false;
};

/// A press keeps its frame to itself: what the pointer does next is seen in the next frame, so no click is too short.
class Input {
public:
    void update(std::vector<platform::InputEvent> events, const View& view);
    /// Lets go of everything without a release, and forgets this frame's presses.
    void forget();

    const Pointer& pointer(int number = 0) const { return pointers_[std::size_t(number)]; }
    /// Notches in this frame; up is positive.
    int wheel() const { return wheel_; }

    bool held(Key key) const { return held_[std::size_t(key)]; }
    bool pressed(Key key) const;
    const std::vector<Key>& pressed_keys() const { return pressed_; }
    const std::vector<Key>& released_keys() const { return released_; }
    /// The key pressed last, once.
    Key take_last_key() { return std::exchange(last_key_, Key::none); }
    /// This frame's typing in order, once.
    std::vector<Keystroke> take_typing() { return std::exchange(typing_, {}); }

    bool close_requested() const { return close_requested_; }

private:
    void clear_frame();
    bool must_wait(const platform::InputEvent& event) const;
    void apply(const platform::PointerEvent& event);
    void apply(const platform::WheelEvent& event);
    void apply(const platform::KeyEvent& event);
    void apply(const platform::TextEvent& event);
    void apply(const platform::CloseEvent& event);

    std::deque<platform::InputEvent> waiting_;
    std::array<Pointer, pointer_count> pointers_;
    int wheel_ = 0;
    std::bitset<256> held_;
    std::vector<Key> pressed_;
    std::vector<Key> released_;
    Key last_key_ = Key::none;
    std::vector<Keystroke> typing_;
    bool close_requested_ = false;
};

}  // namespace kestrelan::runtime
