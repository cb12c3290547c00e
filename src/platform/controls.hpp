// What the player does with mouse, fingers and keys, as a stream of events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.hpp"

namespace kestrelan {

/// Digits and letters have the codes of '0' to '9' and 'A' to 'Z'. A phone's Back key is `backspace`.
enum class Key : std::uint8_t {
    none = 0,
    backspace = 8,
    tab = 9,
    enter = 13,
    shift = 16,
    control = 17,
    escape = 27,
    page_up = 33,
    page_down = 34,
    end = 35,
    home = 36,
    left = 37,
    right = 39,
    del = 46,
    f1 = 112,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
};

/// The key of a digit or a capital letter.
constexpr Key key_of(char character) {
    return Key(character);
}

/// Pointer 0 is the mouse with its left button, or the first finger.
inline constexpr int pointer_count = 5;

namespace platform {

struct PointerEvent {
    enum class Action { move, press, release };
    Action action = Action::move;
    int pointer = 0;
    Vec2 position{};  // In the frame's coordinates.
};

struct WheelEvent {
    int notches = 0;  // Up is positive.
};

struct KeyEvent {
    enum class Action { press, repeat, release };
    Action action = Action::press;
    Key key = Key::none;
};

struct TextEvent {
    std::string text;
};

/// The player closed the window, or the system asks the program to end.
struct CloseEvent {};

using InputEvent = std::variant<PointerEvent, WheelEvent, KeyEvent, TextEvent, CloseEvent>;

/// What to ask of the on-screen keyboard; the numbers are the mobile systems' own.
struct KeyboardOptions {
    enum class Type { plain = 0, url = 3, number = 4, email = 7, name = 12 };
    enum class ReturnKey { plain = 0, join = 3, next = 4, done = 9 };
    enum class Capitals { none = 0, words = 1, sentences = 2 };

    Type type = Type::plain;
    ReturnKey return_key = ReturnKey::plain;
    Capitals capitals = Capitals::none;
    bool return_needs_text = false;
    bool predictive = false;

    friend bool operator==(const KeyboardOptions&, const KeyboardOptions&) = default;
};

class Controls {
public:
    virtual ~Controls() = default;

    /// What happened since the last call; called once, at the start of every frame.
    virtual std::vector<InputEvent> poll() = 0;

    /// Says that the player is typing, or with nothing that they are done. Brings up the on-screen keyboard, if any.
    virtual void set_keyboard(std::optional<KeyboardOptions> options) = 0;
    virtual bool keyboard_visible() const = 0;
    virtual std::string clipboard() = 0;
    /// Whether a double tap counts as the other mouse button.
    virtual void set_double_tap_emulation(bool on) = 0;
};

}  // namespace platform
}  // namespace kestrelan
