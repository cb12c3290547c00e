#include "platform/desktop/controls.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/desktop/screen.hpp"

namespace kestrelan::platform::desktop {
namespace {

using Pointing = PointerEvent::Action;

Key key_for(SDL_Keycode code) {
    if (code >= SDLK_0 && code <= SDLK_9) return key_of(char(code));
    if (code >= SDLK_a && code <= SDLK_z) return key_of(char(code - SDLK_a + 'A'));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::f1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_TAB: return Key::tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Key::shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Key::control;
        case SDLK_ESCAPE: return Key::escape;
        case SDLK_PAGEUP: return Key::page_up;
        case SDLK_PAGEDOWN: return Key::page_down;
        case SDLK_END: return Key::end;
        case SDLK_HOME: return Key::home;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_DELETE: return Key::del;
        default: return Key::none;
    }
}

std::optional<InputEvent> from_key(const SDL_KeyboardEvent& event) {
    using enum KeyEvent::Action;
    const Key key = key_for(event.keysym.sym);
    if (key == Key::none) return {};
    return KeyEvent{event.type == SDL_KEYUP ? release : event.repeat ? repeat : press, key};
}

class SdlControls final : public Controls {
public:
    SdlControls(Window& window, Screen& screen) : window_(window), screen_(screen) {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    }

    std::vector<InputEvent> poll() override {
        std::vector<InputEvent> events;
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
                screen_.display_was_reset();
            } else if (auto translated = translate(event)) {
                events.push_back(std::move(*translated));
            }
        }
        return events;
    }

    /// A real keyboard's text is never turned off, or what is typed in the frame of a click on a field would be lost.
    void set_keyboard(std::optional<KeyboardOptions> options) override {
        if (options) {
            SDL_StartTextInput();
        } else if (keyboard_visible()) {
            SDL_StopTextInput();
        }
    }

    bool keyboard_visible() const override { return SDL_IsScreenKeyboardShown(window_.native()); }

    std::string clipboard() override {
        const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }

    /// Only mobile systems have it.
    void set_double_tap_emulation(bool) override {}

private:
    std::optional<InputEvent> translate(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return CloseEvent{};
            case SDL_MOUSEMOTION: return from_mouse(Pointing::move, event.motion.x, event.motion.y);
            case SDL_MOUSEBUTTONDOWN: return from_button(Pointing::press, event.button);
            case SDL_MOUSEBUTTONUP: return from_button(Pointing::release, event.button);
            case SDL_MOUSEWHEEL: return WheelEvent{event.wheel.y};
            case SDL_FINGERDOWN: return from_finger(Pointing::press, event.tfinger);
            case SDL_FINGERMOTION: return from_finger(Pointing::move, event.tfinger);
            case SDL_FINGERUP: return from_finger(Pointing::release, event.tfinger);
            case SDL_KEYDOWN:
            case SDL_KEYUP: return from_key(event.key);
            case SDL_TEXTINPUT: return TextEvent{event.text.text};
            default: return {};
        }
    }

    PointerEvent from_mouse(Pointing action, int x, int y) const {
        return {action, 0, screen_.to_frame({double(x), double(y)})};
    }

    std::optional<InputEvent> from_button(Pointing action, const SDL_MouseButtonEvent& event) const {
        if (event.button != SDL_BUTTON_LEFT) return {};
        return from_mouse(action, event.x, event.y);
    }

    /// A new finger takes the first free pointer and keeps it until it is lifted.
    std::optional<InputEvent> from_finger(Pointing action, const SDL_TouchFingerEvent& event) {
        const auto holder = action == Pointing::press ? std::nullopt : std::optional(event.fingerId);
        const auto slot = std::ranges::find(fingers_, holder);
        if (slot == fingers_.end()) return {};
        *slot = action == Pointing::release ? std::nullopt : std::optional(event.fingerId);
        return PointerEvent{action, int(slot - fingers_.begin()),
                            screen_.to_frame(Vec2{event.x, event.y} * window_.size())};
    }

    Window& window_;
    Screen& screen_;
    std::array<std::optional<SDL_FingerID>, pointer_count> fingers_{};
};

}  // namespace

std::unique_ptr<Controls> make_controls(Window& window, Screen& screen) {
    return std::make_unique<SdlControls>(window, screen);
}

}  // namespace kestrelan::platform::desktop
