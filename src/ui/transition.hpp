// The room change that zooms into the picture of the room that is left, while holes in it open on the next.
#pragma once

#include <optional>

#include "catalog/rooms.hpp"
#include "runtime/object.hpp"
#include "ui/windows/parent_window.hpp"

namespace kestrelan::ui {

/// Positions are on the screen, whatever part of the next room the view shows.
struct Transition {
    std::optional<Room> room{};  // None restarts the current one.
    std::optional<Kind> zoom_window = Kind::ulv_zoom_menu;
    Vec2 from{};
    Animation animation = Animation::ScreenZoomIn;
    double seconds = 0.5;
    Vec2 to{};
};

/// Does nothing while another transition runs.
void Ulv_intro_Goto_Room(runtime::World& world, const Transition& transition);
/// The menu buttons' transition, which opens from the middle of the screen.
void zoom_to_room(runtime::World& world, Room room);

/// Lives from the last frame of one room to the end of the zoom in the next.
class ulv_goto_room final : public runtime::Object {
public:
    ulv_goto_room(runtime::World& world, Windows& windows);

    void step() override;
    void draw(runtime::Canvas& canvas) override;

    /// Once its room has been left, the player sees only the zoom and the rim.
    bool has_left() const { return phase_ != Phase::leaving; }

    Transition transition;

private:
    enum class Phase { leaving, captured, zooming };

    void leave(runtime::Canvas& canvas);
    void start_zoom();
    void compose(runtime::Canvas& canvas) const;

    Windows& windows_;
    Phase phase_ = Phase::leaving;
    runtime::Surface application_sprite;  // The last picture of the room that was left.
    runtime::Surface surf;                // That picture, zoomed and with its holes.
    double crop_ = 0;                     // Pixels off its left and right edges.
};

/// `ulv_zoom_menu` or `ulv_zoom_intro`: the rim that grows over the screen. It stands in screen coordinates.
class ZoomWindow final : public parent_Window {
public:
    ZoomWindow(runtime::World& world, Windows& windows, Kind kind, SpriteId rim);

    void draw(runtime::Canvas& canvas) override;
};

/// Unseen itself, it cuts its sprite's shape out of the transition's picture; as a rule it is linked to the zoom
/// window.
class ulv_remove_screen final : public LinkedObject {
public:
    explicit ulv_remove_screen(runtime::World& world);

    /// Into a surface that covers the screen.
    void cut(runtime::Canvas& canvas) const;
};

}  // namespace kestrelan::ui
