// What the windows of one game share: their captured templates, and the parameters for the next one to open.
#pragma once

#include <optional>
#include <vector>

#include "runtime/object.hpp"

namespace kestrelan::ui {

enum class Animation {
    none,  // A window that opens with it is never ready; one that closes with it goes at once.
    MainScaleInOtherScaleOut,
    MainScaleInWithEndPos,
    MainTopToDown,
    MainLeftToRight,
    MainTopToDownScale,
    MainLeftToRightScale,
    ScreenZoomIn,  // Opens only, and destroys the window when it is over.
};

/// Each window that is created consumes these and resets all but the end position.
struct WindowParameters {
    Animation Windows_StartAnimation = Animation::none;
    Animation Windows_EndAnimation = Animation::none;
    double Windows_StartScale = 1;
    double Windows_Time = 0.5;  // Seconds, for opening and again for closing.
    double Windows_Depth = 0;   // 0 keeps the kind's own.
    bool Windows_Reset_If_Lost = true;
    double Windows_End_X = 0;
    double Windows_End_Y = 0;
};

/// What an object of a template looked like.
struct Appearance {
    Kind kind = Kind::object;
    runtime::Sprite sprite{};
    std::optional<Rect> mask{};
};

/// How a linked object stood to its window in the template.
struct Link {
    Vec2 offset{};
    double angle = 0;
    double depth = 0;
    Vec2 scale{1, 1};
    double alpha = 1;
    Vec2 inverse_scale{1, 1};  // Of its own scale, which takes that scale out of its distance from the window.
};

struct WindowTemplate {
    struct Slot {
        Appearance appearance;
        Link link;
    };

    Appearance window;
    double alpha = 1;
    std::vector<Slot> slots{};
};

struct Windows {
    WindowParameters parameters;
    std::vector<WindowTemplate> templates;

    /// The first that was captured, or null.
    const WindowTemplate* template_of(Kind kind) const;
    WindowParameters take_parameters();
};

}  // namespace kestrelan::ui
