// The overlay on the screen, where it keeps its place and size under any view.
#include "net/overlay/overlay.hpp"
#include "runtime/text.hpp"

namespace kestrelan::net {
namespace {

using runtime::Canvas;
using runtime::TextStyle;

constexpr double margin = 20;
constexpr double line_height = 18;
constexpr std::size_t longest_line = 400;  // In bytes; more than the screen's width.
constexpr Color highlight = colors::red;

struct MenuEntry {
    Key key;
    std::string_view text;
};

constexpr MenuEntry menu[] = {
    {Key::f1, "ALL INSTANCES (F1) "},
    {Key::f2, "VISIBLE INSTANCES (F2) "},
    {Key::f3, "PLAYERS (F3) "},
    {Key::f4, "INVISIBLE INSTANCES (F4) "},
    {Key::f5, "INSTANCES IN CACHE (F5) "},
    {Key::f6, "GLOBAL SYNC (F6) "},
    {Key::f7, "CHAT API CHANNELS (F7) "},
    {Key::f8, "SIGNED PACKETS SENT (F8) "},
    {Key::f9, "SIGNED PACKETS INBOX (F9) "},
    {Key::f11, "DISCONNECT (F11) "},
    {Key::f12, "TOGGLE Skelda CORE OVERLAY (F12) "},
};

// `draw_list` and `draw_menu` step by the same `line_height`; if the two differed, measured boxes
// and hand-placed lines would drift apart.
TextStyle style(Color color = colors::white, Align side = Align::start) {
    return {.font = FontId::small, .color = color, .halign = side, .line_height = line_height};
}

void draw_boxed(Canvas& canvas, std::string_view text, Vec2 at, const TextStyle& text_style = style()) {
    Rect box = Rect::at(at, canvas.measure(text, text_style));
    // For end-aligned text `at` is the right edge, while the measured box extends to the right of
    // it, so the box moves left by its width: at x 780 and 100 wide, it starts at 680.
    if (text_style.halign == Align::end) box.x -= box.width;
    canvas.fill_rect(box.inset({-6, -4}), {colors::black});
    canvas.draw_text(text, {at}, text_style);
}

/// Line by line, because a list can be thousands of lines long.
void draw_list(Canvas& canvas, std::string_view text, double top, const Rect& window) {
    for (const std::string_view line : runtime::split(text, '#')) {
        // A line that lies partly in the window is drawn too: with `window.y` at 100, a line at 83
        // shows, while one at 82 ends exactly on the edge and is skipped.
        if (top + line_height > window.y && top < window.bottom()) {
            canvas.draw_text(line.substr(0, longest_line), {{window.x, top}}, style());
        }
        // Skipped lines count as well, or the scroll offset would have no effect on the lines
        // after them.
        top += line_height;
    }
}

}  // namespace

void Overlay::zelt_debugoverlay(Canvas& canvas) const {
    // The warning about the default gamename appears even with `debugoverlay` off, so either
    // condition lets the drawing go on.
    if (!core_.session.started || !(core_.config.debugoverlay || has_default_gamename())) return;
    const double right = world_.view().port.x - margin;
    canvas.draw_on_screen([&] {
        if (has_default_gamename())
            draw_boxed(canvas, "WARNING! (SHOW: F10)", {right, 50}, style(colors::yellow, Align::end));
        if (!core_.config.debugoverlay) return;
        // Comes after the warning, so that an open overlay dims it, and before the hint, which
        // shows just while the overlay is closed.
        if (dbgstate_ != closed) return draw_open(canvas);
        draw_boxed(canvas, "TOGGLE Skelda CORE OVERLAY (F12)", {right, margin}, style(colors::white, Align::end));
    });
}

void Overlay::draw_open(Canvas& canvas) const {
    canvas.fill_rect(Rect::at({}, world_.view().port), {colors::black, 0.4});
    if (dbgstate_ == Key::f10) return;
    draw_page(canvas, page());
    draw_menu(canvas);
}

void Overlay::draw_page(Canvas& canvas, const Page& page) const {
    // Labels go first, so that the list and the header lie over them. `is_visible` also ensures a
    // live object, which `draw_label` dereferences.
    for (const Replica* replica : page.instances) {
        if (is_visible(*replica)) draw_label(canvas, *replica);
    }

    std::string header = page.header;
    if (page.scrolls) {
        header +=
            fmt::format("#========#Scroll up: PAGE UP - Scroll down: PAGE DOWN - Page {}#========#", dbgpage_ + 1);
    }
    // Measured once the header is complete, since the scroll hint adds lines that push the list
    // down.
    const Vec2 corner{margin, margin + canvas.measure(header, style()).y + 10};
    const Rect window = Rect::at(corner, world_.view().port - corner);
    // Each page starts the list one window height higher: with a height of 480 and `dbgpage_` at
    // 2, it begins 960 above the window.
    draw_list(canvas, page.body, window.y - (page.scrolls ? dbgpage_ * window.height : 0), window);
    draw_boxed(canvas, header, {margin, margin});
}

void Overlay::draw_label(Canvas& canvas, const Replica& replica) const {
    const runtime::Object& object = *replica.object;
    const Rect box = object.bounds();
    canvas.draw_text(fmt::format("{} #x;y: {:.0f};{:.0f}", replica.hash, object.x, object.y),
                     {world_.view().to_screen()({box.right(), box.bottom()})},
                     style(replica.own() ? highlight : colors::white));
}

void Overlay::draw_menu(Canvas& canvas) const {
    Vec2 at{world_.view().port.x - margin, margin};
    const auto draw_entry = [&](std::string_view text, Color color) {
        canvas.draw_text(std::string(text) + "#========", {at}, style(color, Align::end));
        // Two lines, for the entry and the rule beneath it: entries stand at 20, 56, 92 and so on.
        at.y += 2 * line_height;
    };
    draw_entry(core_.session.isServer ? "MODE: SERVER" : "MODE: CLIENT", colors::white);
    for (const MenuEntry& entry : menu) {
        // Skipped before `at.y` moves, so the host's menu has no gap.
        if (entry.key == Key::f11 && core_.session.isServer) continue;
        draw_entry(entry.text, entry.key == dbgstate_ ? highlight : colors::white);
    }
}

}  // namespace kestrelan::net
