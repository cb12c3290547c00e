/*
 * Shows queued messages one at a time, the oldest first. `draw` and `take_input` both work on the
 * front box, and dismissing it uncovers the next.
 */
#include "runtime/message_boxes.hpp"

#include <algorithm>

#include "runtime/canvas.hpp"
#include "runtime/input.hpp"

namespace kestrelan::runtime {
namespace {

constexpr Rect screen = Rect::at({}, frame_size);
constexpr Vec2 margin{70, 52};
constexpr Vec2 button_size{200, 64};
constexpr double gap = 28;  // Between the text and the button.
constexpr double wrap_width = 640;
constexpr Vec2 smallest_text{480, 80};
constexpr Vec2 largest_text{1000, 440};

}  // namespace

void MessageBoxes::show(std::string text, Action then) {
    // A repeated text is dropped together with its `then`; the box already queued keeps its own.
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Box& box) { return box.text == text; })) return;
    // Comes before the text is moved into the queue.
    dialogs_.announce(text);
    queue_.push_back({std::move(text), std::move(then)});
}

// Call this only while a box is open, as the front of the queue is read unchecked.
bool MessageBoxes::take_input(const Input& input) {
    if (!input.pointer().pressed && !input.pressed(Key::enter)) return false;
    const Action then = std::move(queue_.front().then);
    // The box leaves before its action runs, so the action may show another box, even with the
    // same text, or clear the queue.
    queue_.pop_front();
    if (then) then();
    return true;
}

void MessageBoxes::draw(Canvas& canvas) const {
    if (!open()) return;
    const std::string& text = queue_.front().text;
    const TextStyle label{.halign = Align::centre, .valign = Align::centre};
    TextStyle paragraph = label;
    paragraph.wrap_width = wrap_width;

    const Vec2 measured = canvas.measure(text, paragraph);
    // Shrinks long text but never enlarges short text: a height of 880 gives 440 / 880 = 0.5.
    const double scale = std::min({1.0, largest_text.x / measured.x, largest_text.y / measured.y});
    const Vec2 text_size{std::max(measured.x * scale, smallest_text.x), std::max(measured.y * scale, smallest_text.y)};
    // The smallest text area makes this 80 + 28 + 64 = 172 high, with the button along the bottom.
    const Rect content = Rect::around(screen.centre(), text_size + Vec2{0, gap + button_size.y});
    const Rect button = Rect::around({content.centre().x, content.bottom() - button_size.y / 2}, button_size);

    canvas.draw_on_screen([&] {
        canvas.fill_rect(screen, {.color = colors::black, .alpha = 0.55});
        canvas.draw_in_box(canvas.sprite(SpriteId::panel), content.inset(-margin));
        canvas.draw_text(text, {Rect::at(content.corner(), text_size).centre(), {scale, scale}}, paragraph);
        canvas.draw_in_box(canvas.sprite(SpriteId::button_primary), button);
        canvas.draw_text("OK", {button.centre() - Vec2{0, 4}}, label);
    });
}

}  // namespace kestrelan::runtime
