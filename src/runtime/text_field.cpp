/*
 * An editable text box that holds its text as code points, with the caret as an index from 0 to
 * the text's length. A press or focus() gives it the keyboard, step() passes the typed keys to
 * whichever field has the focus, and type() edits the text and scrolls a single line to keep the
 * caret in view. Drawing and pointer handling measure from the same first shown character, so a
 * change to the scroll moves both. Losing the focus resets the scroll and closes the keyboard.
 */
#include "runtime/text_field.hpp"

#include <algorithm>

#include "runtime/text.hpp"
#include "runtime/world.hpp"

namespace kestrelan::runtime {
namespace {

constexpr TextStyle typed_style{.color = Color::rgb(0x1d1a16), .hash_breaks_line = false};
constexpr Color placeholder_color = Color::rgb(0x8a7d68);
constexpr Color caret_color = Color::rgb(0xb5502a);

// Measured on a field of the sprite's own height; a lower field shrinks its text and margin, but less than itself.
constexpr double side_margin = 26;
constexpr double full_text_height = 64;
constexpr int blink_steps = steps_per_second / 2;

/// A field that is higher than its sprite keeps the sprite's corners and rim, and stretches what lies between them.
void draw_backing(Canvas& canvas, const Sprite& backing, const Rect& box, const Paint& paint) {
    if (box.height <= backing.size.y) return canvas.draw_in_box(backing, box, paint);

    // Sprite and box are cut at the same distance from their edges, so the corners keep their
    // size. With a cap of 10, a box 200 wide has columns of 10, 180 and 10.
    const auto ninth = [corner = backing.cap](const Rect& whole, int column, int row) {
        const double xs[] = {whole.x, whole.x + corner, whole.right() - corner, whole.right()};
        const double ys[] = {whole.y, whole.y + corner, whole.bottom() - corner, whole.bottom()};
        return Rect{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
    };
    // Column is i % 3 and row is i / 3: cell 5 is the right rim of the middle row.
    for (int i = 0; i < 9; ++i) {
        canvas.draw_part(backing, ninth(backing.box(), i % 3, i / 3), ninth(box, i % 3, i / 3), paint);
    }
}

}  // namespace

TextField::TextField(World& world, Kind kind) : Object(world, kind, SpriteId::field) {}

// A field that goes while focused must close the keyboard; for any other field this does nothing.
TextField::~TextField() {
    unfocus();
}

std::string TextField::value() const {
    return to_utf8(text_);
}

// The text is taken as it is: max_length and accepts() apply to what is typed or pasted.
void TextField::set_value(std::string_view text) {
    text_ = to_code_points(text);
    caret_ = text_.size();
    first_shown_ = 0;
}

void TextField::focus() {
    // This loop comes first because unfocus() clears the keyboard, and would otherwise undo the
    // request made below.
    for (TextField& field : world().all<TextField>()) field.unfocus();
    focused_ = true;
    steps_since_typing_ = 0;
    world().device().controls().set_keyboard(keyboard);
}

void TextField::unfocus() {
    // Leaving early when there is no focus keeps one field from closing the keyboard that another
    // has opened. A press reaches several fields, so the order in which they handle it does not
    // matter.
    if (!std::exchange(focused_, false)) return;
    first_shown_ = 0;
    world().device().controls().set_keyboard(std::nullopt);
}

void TextField::global_pressed() {
    const Vec2 pointer = world().input().pointer().position;
    if (!contains(pointer) || !reachable()) return unfocus();
    // Measured before focus(), which resets the scroll of a field that already had the focus;
    // after that, other characters would lie under the pointer.
    const std::size_t caret = multi_line ? text_.size() : caret_nearest(pointer.x);
    focus();
    caret_ = caret;
}

void TextField::step() {
    if (!focused_) return;
    if (!reachable()) return unfocus();
    ++steps_since_typing_;
    for (const Keystroke& stroke : world().input().take_typing()) {
        // Tab hands the rest of the frame's typing to the next field.
        auto* field = world().all<TextField>().find([](const TextField& other) { return other.focused_; });
        // Enter may have left no field focused, in which case the remaining keystrokes are
        // dropped.
        if (field) field->type(stroke);
    }
}

void TextField::type(const Keystroke& stroke) {
    steps_since_typing_ = 0;
    switch (stroke.key) {
        case Key::none: insert(stroke.text); break;
        // The comparison adds or subtracts 0 or 1, so the unsigned caret cannot wrap below zero or
        // pass the end.
        case Key::left: caret_ -= caret_ > 0; break;
        case Key::right: caret_ += caret_ < text_.size(); break;
        case Key::home: caret_ = 0; break;
        case Key::end: caret_ = text_.size(); break;
        // At the end of the text this erases nothing; erase() allows a position equal to the
        // length.
        case Key::del: text_.erase(caret_, 1); break;
        case Key::tab: focus_next(); break;
        case Key::backspace:
            if (caret_ > 0) text_.erase(--caret_, 1);
            break;
        case Key::enter: enter(); break;
        default:
            if (stroke.control && stroke.key == key_of('V')) insert(world().device().controls().clipboard());
    }
    // Tab and Enter can take the focus away, which resets the scroll; scrolling again here would
    // undo that.
    if (focused_ && !multi_line) scroll_to_caret();
}

void TextField::enter() {
    if (multi_line) return insert("\n");
    if (keyboard.return_needs_text && text_.empty()) return;
    // The focus goes before submitted() runs, so a handler that focuses a field has the last word.
    unfocus();
    submitted();
}

void TextField::insert(std::string_view text) {
    // Characters are judged one by one, so a paste is filtered rather than refused: "a\nb" becomes
    // "ab" in a single-line field. Once the text is full, the rest is dropped.
    for (const char32_t character : to_code_points(text)) {
        if (text_.size() < max_length && accepts(character)) text_.insert(caret_++, 1, character);
    }
}

bool TextField::accepts(char32_t character) const {
    if (refused.find(character) != refused.npos) return false;
    // The place of a character is not looked at, so a number field can hold "1-.2"; whoever reads
    // the value still has to parse it.
    if (keyboard.type == platform::KeyboardOptions::Type::number) {
        return (character >= U'0' && character <= U'9') || character == U'.' || character == U'-';
    }
    // Tabs, carriage returns and other control characters are refused, so a pasted CR LF leaves
    // just the LF in a multi-line field.
    return character == U'\n' ? multi_line : character >= U' ' && character != 127;
}

void TextField::focus_next() {
    const auto fields = world().all<TextField>();
    TextField* next = fields.find([this](const TextField& field) { return field.id() > id(); });
    // With no higher id left, the round starts again; a lone field gets the focus back with its
    // caret at the end.
    if (!next) next = fields.first();
    next->focus();
    next->caret_ = next->text_.size();
}

// A field 32 high gets a scale of 0.5, and one 96 high stays at 1.
double TextField::text_scale() const {
    return std::min(1.0, size().y / full_text_height);
}

Rect TextField::text_box() const {
    return Rect::at(position(), size()).inset({side_margin * text_scale(), multi_line ? side_margin : 0});
}

double TextField::width_of(std::size_t from, std::size_t to) const {
    const auto part = std::u32string_view(text_).substr(from, to - from);
    return world().canvas().measure(to_utf8(part), typed_style).x * text_scale();
}

// Passes each character whose middle lies left of the pointer. With characters 10 wide and an
// offset of 24, the middles at 5 and 15 are passed and 25 is not, so the caret lands two
// characters in.
std::size_t TextField::caret_nearest(double room_x) const {
    const double offset = room_x - text_box().x;
    std::size_t caret = first_shown_;
    while (caret < text_.size() && width_of(first_shown_, caret) + width_of(caret, caret + 1) / 2 < offset) ++caret;
    return caret;
}

void TextField::scroll_to_caret() {
    // The earliest start from which the text up to `end` still fits. With ten characters 10 wide
    // in a box of 50, it is 2 for a caret at 7 and 5 for the whole text, so a scroll of 0 becomes
    // 2.
    const auto start_to_reach = [this](std::size_t end) {
        std::size_t start = end;
        while (start > 0 && width_of(start - 1, end) <= text_box().width) --start;
        return start;
    };
    // The caret stays in sight, and no room is left empty while text is hidden.
    first_shown_ = std::min({std::max(first_shown_, start_to_reach(caret_)), caret_, start_to_reach(text_.size())});
}

void TextField::draw(Canvas& canvas) {
    const Sprite& backing = canvas.sprite(focused_ ? SpriteId::field_focused : SpriteId::field);
    draw_backing(canvas, backing, Rect::at(position(), size()), {.color = image_blend, .alpha = image_alpha});
    if (text_.empty()) draw_placeholder(canvas);
    multi_line ? draw_paragraph(canvas) : draw_line(canvas);
}

void TextField::draw_placeholder(Canvas& canvas) const {
    TextStyle style = typed_style;
    style.color = placeholder_color;
    style.valign = multi_line ? Align::start : Align::centre;
    const Rect box = text_box();
    // A placeholder wider than the box shrinks further to fit. The lower bound of 1 avoids
    // dividing by zero when it is empty.
    const double scale = std::min(text_scale(), box.width / std::max(1.0, canvas.measure(placeholder, style).x));
    canvas.draw_text(placeholder, {{box.x, multi_line ? box.y : box.centre().y}, {scale, scale}}, style);
}

void TextField::draw_line(Canvas& canvas) const {
    const Rect box = text_box();
    std::size_t end = text_.size();
    if (width_of(first_shown_, end) > box.width) {
        // The whole rest is known to be too wide, so the loop stops before the end of the text.
        end = first_shown_;
        while (width_of(first_shown_, end + 1) <= box.width) ++end;
    }

    const double scale = text_scale();
    // Measuring an empty text gives a height that does not depend on what was typed.
    const double height = canvas.measure("", typed_style).y * scale;
    const Vec2 start{box.x, box.centre().y - height / 2};
    canvas.draw_text(to_utf8(text_.substr(first_shown_, end - first_shown_)), {start, {scale, scale}}, typed_style);
    // After set_value() with a long text, the caret can lie beyond the cut, and is then not drawn.
    if (caret_shows() && caret_ <= end) draw_caret(canvas, start + Vec2{width_of(first_shown_, caret_), 0}, height);
}

void TextField::draw_paragraph(Canvas& canvas) const {
    const Rect box = text_box();
    TextStyle style = typed_style;
    style.wrap_width = box.width;
    canvas.draw_text(value(), {box.corner()}, style);
    if (!caret_shows()) return;

    // Wrapping swaps blanks for line breaks, so the caret's place in the wrapped text is its place in the text.
    const std::u32string before = to_code_points(canvas.wrapped(value(), style)).substr(0, caret_);
    const double height = canvas.measure("", style).y;
    const auto lines_above = std::count(before.begin(), before.end(), U'\n');
    // Without a line break rfind() returns npos, and adding 1 wraps it to 0, the start of the
    // text. If "ab cd" wraps after "ab" and the caret is at 4, there is one line above, the line
    // starts at 3 and the width of "c" is measured.
    const std::size_t line_start = before.rfind(U'\n') + 1;
    draw_caret(canvas, box.corner() + Vec2{width_of(line_start, caret_), double(lines_above) * height}, height);
}

void TextField::draw_caret(Canvas& canvas, Vec2 top, double height) const {
    canvas.draw_line(top, top + Vec2{0, height}, {.color = caret_color}, 2);
}

// Focusing and typing reset the count, so the caret shows at once and stays for the first
// blink_steps steps.
bool TextField::caret_shows() const {
    return focused_ && steps_since_typing_ / blink_steps % 2 == 0;
}

}  // namespace kestrelan::runtime
