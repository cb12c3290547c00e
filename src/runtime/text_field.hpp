// Fields that the player types into.
#pragma once

#include <string>
#include <string_view>

#include "runtime/canvas.hpp"
#include "runtime/input.hpp"
#include "runtime/object.hpp"

namespace kestrelan::runtime {

/// Takes the focus on a press and gives it up on a press elsewhere, Enter or Tab. At most one field has it.
class TextField : public Object {
public:
    explicit TextField(World& world, Kind kind = Kind::object);
    ~TextField() override;

    std::string value() const;
    /// Puts the caret at the end.
    void set_value(std::string_view text);

    bool focused() const { return focused_; }
    void focus();
    void unfocus();

    void global_pressed() override;
    void step() override;
    void draw(Canvas& canvas) override;

    std::string placeholder;
    platform::KeyboardOptions keyboard;  // A number field takes only digits, "." and "-".
    bool multi_line = false;
    std::u32string refused;        // Characters that can be neither typed nor pasted.
    std::size_t max_length = 100;  // In characters.

protected:
    /// While false the field neither takes the focus nor keeps it, as under an open window.
    virtual bool reachable() const { return true; }
    /// Enter was pressed in a single-line field, which has given up the focus.
    virtual void submitted() {}

private:
    void type(const Keystroke& stroke);
    void enter();
    void insert(std::string_view text);
    bool accepts(char32_t character) const;
    void focus_next();

    Rect text_box() const;
    double text_scale() const;
    double width_of(std::size_t from, std::size_t to) const;
    std::size_t caret_nearest(double room_x) const;
    void scroll_to_caret();
    void draw_placeholder(Canvas& canvas) const;
    void draw_line(Canvas& canvas) const;
    void draw_paragraph(Canvas& canvas) const;
    void draw_caret(Canvas& canvas, Vec2 top, double height) const;
    bool caret_shows() const;

    std::u32string text_;
    std::size_t caret_ = 0;
    std::size_t first_shown_ = 0;
    bool focused_ = false;
    int steps_since_typing_ = 0;
};

}  // namespace kestrelan::runtime
