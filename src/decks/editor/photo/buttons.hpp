// The photo screen's buttons, and its line of advice.
#pragma once

#include "rules/deck/deck_selection.hpp"
#include "runtime/world.hpp"
#include "ui/widgets/button.hpp"
#include "ui/widgets/label.hpp"

namespace kestrelan::decks {

/// What the player is to do next on the photo screen; the button for it is the lit one.
enum class PhotoStep { pick, cut, save, leave };

/// A button that is lit while its step is the next one.
class PhotoStepButton : public ui::Button {
public:
    void end_step() override;

protected:
    PhotoStepButton(runtime::World& world, Kind kind, std::string caption, PhotoStep step)
        : Button(world, kind, std::move(caption)), step_(step) {}

private:
    PhotoStep step_;
};

/// Opens the camera on a phone and the file dialog on a desktop; `camera_image` picks up what comes of it.
class take_photo final : public PhotoStepButton {
public:
    explicit take_photo(runtime::World& world);

private:
    void pressed() override;
};

/// Replaces the picture by the part of it under the frame.
class cut_image final : public PhotoStepButton {
public:
    explicit cut_image(runtime::World& world) : PhotoStepButton(world, Kind::cut_image, "2# Cut", PhotoStep::cut) {}

    void draw(runtime::Canvas& canvas) override;

private:
    void pressed() override { cut_is_due_ = true; }
    void cut(runtime::Canvas& canvas);

    bool cut_is_due_ = false;
};

/// Saves the loaded picture as it is, without its position, zoom and angle.
class save_card final : public PhotoStepButton {
public:
    save_card(runtime::World& world, const rules::DeckSelection& selection)
        : PhotoStepButton(world, Kind::save_card, "3# Save", PhotoStep::save), selection_(selection) {}

private:
    void pressed() override;

    const rules::DeckSelection& selection_;
};

class go_back final : public PhotoStepButton {
public:
    explicit go_back(runtime::World& world) : PhotoStepButton(world, Kind::go_back, "4# Back", PhotoStep::leave) {}

private:
    void pressed() override { world().go_to(Room::rm_edit_card); }
};

class FlipButton : public ui::Button {
protected:
    FlipButton(runtime::World& world, Kind kind, std::string caption, double degrees)
        : Button(world, kind, std::move(caption)), degrees_(degrees) {}

private:
    void pressed() override;

    double degrees_;
};

class flip_left final : public FlipButton {
public:
    explicit flip_left(runtime::World& world) : FlipButton(world, Kind::flip_left, "Flip left", 90) {}
};

class flip_right final : public FlipButton {
public:
    explicit flip_right(runtime::World& world) : FlipButton(world, Kind::flip_right, "Flip right", -90) {}
};

/// Says what to do next, and that a save has worked, which nothing else on the screen shows.
class PhotoAdvice final : public ui::Label {
public:
    explicit PhotoAdvice(runtime::World& world) : Label(world, Kind::label, "", SpriteId::plate) {}

    void draw(runtime::Canvas& canvas) override;
};

}  // namespace kestrelan::decks
