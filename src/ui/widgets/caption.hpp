// Text that is scaled to fit an object's box, and turned and faded with it.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/canvas.hpp"
#include "runtime/object.hpp"

namespace kestrelan::ui {

struct CaptionStyle {
    FontId Text_Font = FontId::text;
    Color Text_Color = colors::black;
    bool Text_Auto_Wrap = false;
    std::optional<double> Text_Max_Scale{};
    Align Text_halign = Align::centre;
    Align Text_valign = Align::centre;
    bool Text_allow_different_xyscale = false;
};

/// Where a caption goes: a box that is turned about its top left corner.
struct CaptionBox {
    Vec2 corner{};
    Vec2 size{};
    double angle = 0;
    double alpha = 1;

    /// The object's sprite as it is drawn.
    static CaptionBox of(const runtime::Object& object);
    /// Without margins at the top, the bottom and either side, all given as shares of the height.
    CaptionBox inset(double top, double bottom, double sides) const;
};

/// Scales the text up or down to fill the box, with a blank at either end. "#" breaks a line.
void Text_Fit_Box_Common(runtime::Canvas& canvas, const CaptionBox& box, std::string_view Text_To_Draw,
                         const CaptionStyle& style = {});

inline void Text_Fit_Box_Common(runtime::Canvas& canvas, const runtime::Object& object, std::string_view Text_To_Draw,
                                const CaptionStyle& style = {}) {
    Text_Fit_Box_Common(canvas, CaptionBox::of(object), Text_To_Draw, style);
}

}  // namespace kestrelan::ui
