// The photo screen's picture, and the card-shaped frame under which the player arranges it.
#pragma once

#include <optional>
#include <string>

#include "decks/files/picture_size.hpp"
#include "rules/deck/deck_selection.hpp"
#include "runtime/world.hpp"
#include "ui/windows/linked_object.hpp"

namespace kestrelan::decks {

/// Carries the card's picture at entry, and the result of a cut, to the step that loads it.
inline constexpr std::string_view transient_picture = "Player_Custom_Sprite.png";

/// What a loaded picture is to the player, which decides the step that comes next.
enum class PictureSource {
    photo,  // Chosen or taken: to be cut.
    card,   // The card's own, which it has already.
    cut,    // What lay under the frame: to be saved.
};

struct PictureFile {
    std::string path;
    bool disposable = false;  // Made by this screen or by the camera, and so deleted once it has been read.
    PictureSource source = PictureSource::photo;
};

/// For a file in the working directory.
PictureFile disposable_picture(const runtime::World& world, std::string_view name, PictureSource source);

/// The picture being worked on: its sprite, centred on its position, is none until one has been loaded.
class camera_image final : public runtime::Object {
public:
    explicit camera_image(runtime::World& world) : Object(world, Kind::camera_image) {}

    /// Back to the middle of the view, upright and unzoomed.
    void reset_pose();

    void create() override { reset_pose(); }
    void global_pressed() override;
    void step() override;
    void end_step() override;
    void draw(runtime::Canvas& canvas) override;

    std::optional<PictureFile> picture_file;      // To load at the next step.
    PictureSource source = PictureSource::photo;  // Of the loaded picture.
    bool saved = false;                           // Whether the loaded picture has been saved as the card's.

private:
    void load(const PictureFile& file);
    void ask_for_new_picture();
    void follow_drag();

    std::optional<Vec2> mouse_press_;  // The pointer at the last step of a drag.
    double fit_ = 1;                   // The picture's scale at zoom 1.
};

/// A pulsing ring in the middle of the view, around the part of the picture that a cut keeps.
class card_mask_frame final : public ui::LinkedObject {
public:
    explicit card_mask_frame(runtime::World& world) : LinkedObject(world, Kind::card_mask_frame) {}

    /// The part of the picture under the frame, in the card's shape; none when the screen can't hold it.
    runtime::Sprite cut(runtime::Canvas& canvas, const camera_image& picture) const;

    void create() override;
    void draw(runtime::Canvas& canvas) override;

private:
    void draw_size(runtime::Canvas& canvas) const;

    static constexpr double outline_size = 20;
    static constexpr SpriteId sprite_index_org = SpriteId::card_mask;
};

/// Hands the open card's picture, if it has one, to `camera_image` at its first step.
class load_current_card_image final : public runtime::Object {
public:
    load_current_card_image(runtime::World& world, const rules::DeckSelection& selection)
        : Object(world, Kind::load_current_card_image), selection_(selection) {}

    void step() override;

private:
    const rules::DeckSelection& selection_;
};

}  // namespace kestrelan::decks
