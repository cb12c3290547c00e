// A help bubble: a framed box of text that points at a control.
#pragma once

#include <string>

#include "runtime/canvas.hpp"
#include "runtime/object.hpp"

namespace kestrelan::frontend {

struct Bubble {
    runtime::Handle<runtime::Object> control;
    std::string popup_text{};
    bool popup_show_box = true;
    double popup_width = 0;     // Of the text.
    double popup_padding = 10;  // Before scaling.
    bool popup_draw_below = false;
    FontId popup_font = FontId::text;
    Color popup_font_color = colors::black;  // Also that of frame and pointer.
    Color popup_bak_color{255, 255, 0};
    bool popup_use_view = true;  // Stays inside the view rather than inside the room.
    bool popup_clear_when_click_on_sprite = true;
    bool popup_dynamic_init_text = false;  // The next evaluation that finds nothing to show leaves the bubble be.
};

/// Above its control where there is room, else below. True when it had no control or no text, and so drew nothing.
bool draw_messagebox(runtime::Canvas& canvas, const Bubble& bubble);

}  // namespace kestrelan::frontend
