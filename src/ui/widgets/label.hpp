// Things that are only looked at, in a room or in a window.
#pragma once

#include <optional>
#include <string>

#include "ui/widgets/caption.hpp"
#include "ui/windows/linked_object.hpp"

namespace kestrelan::ui {

/// Just the sprite that its placement gives it.
class Decoration final : public LinkedObject {
public:
    explicit Decoration(runtime::World& world) : LinkedObject(world, Kind::decoration) {}
};

/// A caption that fills the object's box or, on a plate, the plate within its rim.
class Label : public LinkedObject {
public:
    Label(runtime::World& world, Kind kind, std::string caption, std::optional<SpriteId> plate = {},
          CaptionStyle style = {});

    void draw(runtime::Canvas& canvas) override;

    std::string caption;
    CaptionStyle caption_style;

private:
    bool has_plate_;
};

/// A sample of a fitted caption, to try a box out with.
class Text_Fit_template final : public Label {
public:
    explicit Text_Fit_template(runtime::World& world)
        : Label(world, Kind::Text_Fit_template, "Testa 1 2 3 4 5 6 7 8 9 10 Testa2 Testa3 Testa4?", {},
                {.Text_Font = FontId::heading}) {}
};

}  // namespace kestrelan::ui
