/*
 * Turns scripted input into platform events and queues them in the order of the calls. The game
 * empties the queue when it polls, so a test scripts first and runs a frame afterwards.
 */
#include "sim/controls.hpp"

#include <utility>

namespace kestrelan::sim {

using platform::KeyEvent;
using platform::PointerEvent;

// Both events land in the same batch; showing them in separate frames is left to the game.
void Controls::click(Vec2 at) {
    press(at);
    release(at);
}

void Controls::press(Vec2 at, int pointer) {
    events_.push_back(PointerEvent{PointerEvent::Action::press, pointer, at});
}

void Controls::move(Vec2 to, int pointer) {
    events_.push_back(PointerEvent{PointerEvent::Action::move, pointer, to});
}

void Controls::release(Vec2 at, int pointer) {
    events_.push_back(PointerEvent{PointerEvent::Action::release, pointer, at});
}

void Controls::wheel(int notches) {
    events_.push_back(platform::WheelEvent{notches});
}

void Controls::tap(Key key) {
    hold(key);
    let_go(key);
}

void Controls::hold(Key key) {
    events_.push_back(KeyEvent{KeyEvent::Action::press, key});
}

void Controls::let_go(Key key) {
    events_.push_back(KeyEvent{KeyEvent::Action::release, key});
}

void Controls::type(std::string_view text) {
    events_.push_back(platform::TextEvent{std::string(text)});
}

void Controls::close_window() {
    events_.push_back(platform::CloseEvent{});
}

// Hands over the whole queue and leaves it empty, so no event is seen twice. The count goes up
// even when nothing was scripted.
std::vector<platform::InputEvent> Controls::poll() {
    ++frames_;
    return std::exchange(events_, {});
}

}  // namespace kestrelan::sim
