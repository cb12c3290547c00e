/*
 * Lets the player end the program through popup windows that share one window class. exit_key arms
 * itself on a key press and opens the exit window on the release. define_ending_kinds() registers
 * the three windows with their labels and buttons, which the world can then create by kind. Yes
 * and End Game end the program, while No only closes its window.
 */
#include "frontend/menus/ending.hpp"

#include <algorithm>
#include <functional>

#include "runtime/world.hpp"
#include "ui/palette.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/label.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::frontend {
namespace {

constexpr double exit_menu_depth = -60000;
constexpr Vec2 background_drift{0.1, 0.1};
constexpr ui::ButtonStyle window_button{.gate = ui::Gate::none, .draws_sprite = false};

/// The scale at which a window has its own size on the screen.
double view_scale(runtime::World& world) {
    // A view 1600 units wide on a port of 800 pixels gives 2: a window must be drawn twice as
    // large in the world to keep its size on the screen.
    return world.view().width / world.view().port.x;
}

/// Dims what lies behind it, and stays in the middle of the view wherever the board camera goes.
class EndingWindow final : public ui::parent_Windows_move {
public:
    using parent_Windows_move::parent_Windows_move;

    void end_step() override {
        // Applies only between opening and closing. Outside that span the base class animates
        // place and scale, and setting them here would override it.
        if (Window_Main_Is_Ready && !EndThis) {
            move_to(world().view().centre());
            set_scale(view_scale(world()));
        }
        parent_Windows_move::end_step();
    }

    void draw(runtime::Canvas& canvas) override {
        constexpr double dimness = 0.55;
        // Follows the window's scale, so the dimming fades with the animation: half the full scale
        // gives 0.5 and an opacity of 0.275. The clamp keeps an overshooting scale from darkening
        // further.
        const double opened = std::clamp(image_xscale / view_scale(world()), 0.0, 1.0);
        canvas.fill_rect(world().view(), {ui::palette::ink, dimness * opened});
        // Drawn after the rectangle, or the window itself would be dimmed too.
        draw_self(canvas);
    }
};

/// `exit_yes` or `restartgame`.
class EndProgramButton final : public ui::Button {
public:
    EndProgramButton(runtime::World& world, Kind kind, const char* caption)
        : Button(world, kind, caption, window_button) {}

private:
    void pressed() override { world().end_game(); }
};

class exit_no final : public ui::Button {
public:
    explicit exit_no(runtime::World& world) : Button(world, Kind::exit_no, "No", window_button) {}

private:
    void pressed() override { Window_End(); }
};

}  // namespace

exit_key::exit_key(runtime::World& world, ui::Windows& windows) : Object(world, Kind::exit_key), windows_(windows) {}

void exit_key::key_pressed(Key key) {
    if (asks_to_exit(key)) pressed_in_this_room_ = true;
}

// Acts on the release and only if this same object saw a press. The check for an existing
// exit_menu keeps a second window from opening on top of the first.
void exit_key::key_released(Key key) {
    if (!asks_to_exit(key) || !pressed_in_this_room_ || world().exists(Kind::exit_menu)) return;
    ui::open_popup(world(), windows_, Kind::exit_menu, ui::Animation::MainTopToDownScale, exit_menu_depth);
}

void exit_key::step() {
    if (world().in_first_room()) return;
    runtime::Background& background = world().scenery().backgrounds[0];
    // The menus' cloth drifts; the ground of the game room stays under its trees.
    if (background.sprite == SpriteId::background) background.offset = background.offset + background_drift;
}

// On Android the Back key arrives as Backspace, which is also what the on-screen keyboard sends to
// delete a character. It therefore counts only while that keyboard is hidden.
bool exit_key::asks_to_exit(Key key) const {
    if (world().in_first_room()) return false;  // A window there is only a template, without working buttons.
    if (!world().android()) return key == Key::escape;
    return key == Key::backspace && !world().device().controls().keyboard_visible();
}

void define_ending_kinds(runtime::World& world, ui::Windows& windows) {
    const auto define_window = [&](Kind window, SpriteId sprite, Kind label, const char* text) {
        // The window's kind appears twice: once as the key to define, once as a constructor
        // argument. std::ref passes on the shared Windows object itself, not a copy.
        world.define<EndingWindow>(window, std::ref(windows), window, sprite);
        world.define<ui::Label>(label, label, text);
    };
    define_window(Kind::exit_menu, SpriteId::exit_window, Kind::exit_text, "Exit?");
    define_window(Kind::winner, SpriteId::winner, Kind::win_text, "Winner");
    define_window(Kind::loser, SpriteId::loser, Kind::lose_text, "Loser");

    world.define<EndProgramButton>(Kind::exit_yes, Kind::exit_yes, "Yes");
    world.define<EndProgramButton>(Kind::restartgame, Kind::restartgame, "End Game");
    world.define<exit_no>(Kind::exit_no);
}

}  // namespace kestrelan::frontend
