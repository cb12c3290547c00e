/*
 * Opens with the suggestion in the field and the focus taken, and ends through close(), which
 * hands the answer a text or none. Enter arrives by submitted(); Escape, a press off the panel and
 * a lost focus, noticed in end_step(), give none. The two rectangles are in screen coordinates, so
 * drawing goes through draw_on_screen().
 */
#include "runtime/text_prompt.hpp"

#include "runtime/world.hpp"

namespace kestrelan::runtime {
namespace {

constexpr double frontmost = -1e6;
constexpr Rect field_on_screen{340, 350, 600, 72};
constexpr Rect panel_on_screen{280, 230, 720, 250};

}  // namespace

TextPrompt::TextPrompt(World& world, std::string question, std::string_view suggestion, Answer answer)
    : TextField(world, Kind::text_prompt), question_(std::move(question)), answer_(std::move(answer)) {
    depth = frontmost;
    set_value(suggestion);
}

void TextPrompt::create() {
    move_to(field_on_screen.corner());
    set_size(field_on_screen.size());
    focus();
    world().input().take_typing();  // The key that opened the prompt is no part of the answer.
}

void TextPrompt::key_pressed(Key key) {
    if (key == Key::escape) close(std::nullopt);
}

// The base handler is not called, so a press on the panel beside the field doesn't run its focus
// handling.
void TextPrompt::global_pressed() {
    if (!panel_on_screen.contains(world().input().pointer().on_screen)) close(std::nullopt);
}

void TextPrompt::end_step() {
    if (!focused()) close(std::nullopt);
}

void TextPrompt::draw(Canvas& canvas) {
    canvas.draw_on_screen([&] {
        canvas.draw_in_box(canvas.sprite(SpriteId::panel), panel_on_screen);
        canvas.draw_text(question_, {{panel_on_screen.centre().x, y - 24}},
                         {.halign = Align::centre, .valign = Align::end});
        TextField::draw(canvas);
    });
}

void TextPrompt::submitted() {
    close(value());
}

void TextPrompt::close(std::optional<std::string> text) {
    unfocus();
    destroy();
    // Comes last, so that an answer which opens another prompt finds this one unfocused and
    // destroyed.
    answer_(std::move(text));
}

}  // namespace kestrelan::runtime
