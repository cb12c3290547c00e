// Scripted input: what a test does here, the game sees from its next frame on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.hpp"

namespace kestrelan::sim {

/// Positions are on the screen.
class Controls final : public platform::Controls {
public:
    /// The press is seen in the next frame and the release in the one after.
    void click(Vec2 at);
    void press(Vec2 at, int pointer = 0);
    void move(Vec2 to, int pointer = 0);
    void release(Vec2 at, int pointer = 0);
    void wheel(int notches);
    void tap(Key key);
    void hold(Key key);
    void let_go(Key key);
    void type(std::string_view text);
    void close_window();

    std::string clipboard_text;
    std::optional<platform::KeyboardOptions> keyboard;
    bool has_on_screen_keyboard = false;
    bool double_tap_emulation = true;

    /// How often the game has asked for input, which is the device's clock.
    long frames() const { return frames_; }

    std::vector<platform::InputEvent> poll() override;
    void set_keyboard(std::optional<platform::KeyboardOptions> options) override { keyboard = options; }
    bool keyboard_visible() const override { return has_on_screen_keyboard && keyboard; }
    std::string clipboard() override { return clipboard_text; }
    void set_double_tap_emulation(bool on) override { double_tap_emulation = on; }

private:
    std::vector<platform::InputEvent> events_;
    long frames_ = 0;
};

}  // namespace kestrelan::sim
