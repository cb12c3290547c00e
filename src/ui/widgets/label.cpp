/*
 * Fits a caption into the object's box, over a sprite only when a plate was given; otherwise the
 * blank sprite merely provides the box.
 */
#include "ui/widgets/label.hpp"

#include <utility>

namespace kestrelan::ui {
namespace {

constexpr double plate_rim = 0.22;  // Of the plate's height.

}  // namespace

Label::Label(runtime::World& world, Kind kind, std::string caption, std::optional<SpriteId> plate, CaptionStyle style)
    : LinkedObject(world, kind, plate.value_or(SpriteId::blank)),
      caption(std::move(caption)),
      caption_style(style),
      has_plate_(plate.has_value()) {}

void Label::draw(runtime::Canvas& canvas) {
    CaptionBox box = CaptionBox::of(*this);
    if (has_plate_) {
        draw_self(canvas);
        // A plate of 300 by 100 loses 22 on every side, which leaves 256 by 56.
        box = box.inset(plate_rim, plate_rim, plate_rim);
    }
    Text_Fit_Box_Common(canvas, box, caption, caption_style);
}

}  // namespace kestrelan::ui
