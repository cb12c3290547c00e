// What every button shares: its gate, its sprite, its caption, and how it answers the pointer.
#pragma once

#include <string>

#include "ui/widgets/caption.hpp"
#include "ui/windows/linked_object.hpp"

namespace kestrelan::ui {

/// What keeps presses from a button. Behind either gate it also waits for a room transition to end.
enum class Gate { topmenus, exitmenu, none };

struct ButtonStyle {
    SpriteId sprite = SpriteId::button;
    Gate gate = Gate::topmenus;
    bool draws_sprite = true;  // Without it the sprite only gives the box.
};

class Button : public LinkedObject {
public:
    Button(runtime::World& world, Kind kind, std::string caption, ButtonStyle style = {});

    void pointer_pressed() final;
    void draw(runtime::Canvas& canvas) override;

    std::string caption;
    CaptionStyle caption_style;

private:
    virtual void pressed() = 0;

    bool gated() const;

    ButtonStyle style_;
    bool held_ = false;
};

}  // namespace kestrelan::ui
