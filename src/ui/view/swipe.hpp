// Scrolling by dragging, with a glide after the release.
#pragma once

#include <optional>

#include "runtime/object.hpp"

namespace kestrelan::ui {

/// What the swipe objects of one game share.
struct Swipes {
    bool swipe_reset_movetopos = false;  // Set it to stop the drag and the glide, and to anchor where they stopped.
};

/// The drag and the glide; a derived class says what they move.
class Swipe : public runtime::Object {
public:
    /// Also forgets a press that a gate kept from starting its drag, which no release would ever end.
    void global_released() override { MouseDown = LeftClicked = false; }

protected:
    Swipe(runtime::World& world, Kind kind, Swipes& swipes, double drag_divider);

    /// How far the value is to move in this step, along each axis that is not at its anchor; the pull goes against the
    /// finger. Nothing during a pinch.
    std::optional<Vec2> pull_on(Vec2 value);

    Swipes& swipes_;
    Vec2 MoveToPos;  // The anchor.
    bool LeftClicked = false;

private:
    void stop();
    void glide();

    double drag_divider_;
    bool MouseDown = false;
    Vec2 MouseDownPos;
    Vec2 swipe;              // From the pointer to where it was pressed.
    double swipe_divider;    // A step covers this fraction of the swipe.
    int swipe_continue = 0;  // Steps since the release.
};

/// Drags the view, within the room.
class view_swipe : public Swipe {
public:
    view_swipe(runtime::World& world, Swipes& swipes) : view_swipe(world, Kind::view_swipe, swipes) {}

    void create() override;
    void begin_step() override;
    void global_pressed() override;
    void global_released() override;

protected:
    view_swipe(runtime::World& world, Kind kind, Swipes& swipes);

private:
    virtual Vec2 scrolled() const;
    virtual void scroll_by(Vec2 pull);
};

/// Drags the board camera's scroll offset, without bounds.
class camera_swipe final : public view_swipe {
public:
    camera_swipe(runtime::World& world, Swipes& swipes) : view_swipe(world, Kind::camera_swipe, swipes) {}

    void global_released() override { Swipe::global_released(); }

private:
    Vec2 scrolled() const override;
    void scroll_by(Vec2 pull) override;
};

/// Drives a pair of values within bounds, and with them an object such as a long list.
class object_swipe final : public Swipe {
public:
    object_swipe(runtime::World& world, Swipes& swipes);

    void create() override;
    void begin_step() override;
    void global_pressed() override;

    Vec2 Swipe_Value;
    Vec2 Swipe_Min;
    Vec2 Swipe_Max;
    std::optional<Kind> Swipe_Object;              // What a press must land on; anywhere without it.
    std::optional<Kind> Swipe_LinkValuesToObject;  // What takes the values as its position.
    bool Swipe_SetStartValuesFromObject = true;

private:
    void start_from(Vec2 position);
};

}  // namespace kestrelan::ui
