/*
 * Leads the player through picking, cutting and saving a card's picture. The buttons don't call
 * each other: those that cut, turn or save look up the world's camera_image and change it, and its
 * sprite, source and saved flag then decide which button is lit and what the advice says. A cut
 * travels as a file, which camera_image loads in its own step, and so becomes the picture that a
 * save writes.
 */
#include "decks/editor/photo/buttons.hpp"

#include <utility>

#include "decks/editor/open_deck.hpp"
#include "decks/editor/photo/picture.hpp"
#include "decks/files/safe_keeping.hpp"

namespace kestrelan::decks {
namespace {

/// Every kind of file that a picture loads from; phones and cameras write both endings of JPG.
constexpr const char* picture_filter = "PNG|*.png|JPG|*.jpg *.jpeg|GIF|*.gif";

std::string source_caption(const runtime::World& world) {
    if (!world.android()) return "Browse image";
    const platform::PhotoCamera* camera = world.device().extensions().camera;
    return camera && camera->present() ? "Take photo" : "No camera found!";
}

// What the advice asks for: a photo is cut before it is saved, and the card's own picture is there to be replaced.
PhotoStep next_step(const camera_image* picture) {
    // Until a first load succeeds there is no sprite, and source and saved still hold their
    // defaults.
    if (!picture || !picture->sprite) return PhotoStep::pick;
    // Comes before the source, which a save leaves unchanged: a saved cut would otherwise light
    // Save again.
    if (picture->saved) return PhotoStep::leave;
    switch (picture->source) {
        case PictureSource::photo: return PhotoStep::cut;
        case PictureSource::card: return PhotoStep::pick;
        case PictureSource::cut: return PhotoStep::save;
    }
    return PhotoStep::pick;
}

std::string advice_for(const camera_image* picture) {
    if (!picture || !picture->sprite) return "Pick a picture for this card.";
    if (picture->saved) return "Saved. This is now the card's picture.";
    return picture->world().android() ? "Drag to move, pinch to zoom. Then cut and save."
                                      : "Drag to move, scroll to zoom. Then cut and save.";
}

}  // namespace

void PhotoStepButton::end_step() {
    const bool lit = next_step(world().first<camera_image>()) == step_;
    sprite = world().canvas().sprite(lit ? SpriteId::button_primary : SpriteId::button);
}

take_photo::take_photo(runtime::World& world)
    : PhotoStepButton(world, Kind::take_photo, "1# " + source_caption(world), PhotoStep::pick) {}

void take_photo::pressed() {
    platform::Device& device = world().device();
    if (world().android()) {
        if (auto* camera = device.extensions().camera) camera->open_preview();
    } else if (!device.dialogs().choose_file(picture_filter)) {
        world().show_message("This system has no file dialog.#Install zenity or kdialog to browse for pictures.");
    }
}

void cut_image::draw(runtime::Canvas& canvas) {
    Button::draw(canvas);
    // A press only sets the flag, and the cut happens on the canvas handed to draw. The flag is
    // cleared first, so one press gives one attempt, even if that fails.
    if (std::exchange(cut_is_due_, false)) cut(canvas);
}

void cut_image::cut(runtime::Canvas& canvas) {
    auto* picture = world().first<camera_image>();
    const auto* frame = world().first<card_mask_frame>();
    if (!picture || !frame) return;

    const runtime::Sprite result = frame->cut(canvas, *picture);
    // Either failure returns before the picture is touched, so it keeps its pose and the player
    // can cut again.
    if (!result || !canvas.save_png(result, transient_picture)) return tell_save_failed(world(), transient_picture);
    canvas.draw_sprite(result, {});
    picture->picture_file = disposable_picture(world(), transient_picture, PictureSource::cut);
    // The cut already has the position, zoom and angle in it; left in place they would be applied
    // twice.
    picture->reset_pose();
}

void save_card::pressed() {
    auto* picture = world().first<camera_image>();
    if (!picture || !picture->sprite) return;
    const std::string name = open_card_picture(selection_);
    runtime::Canvas& canvas = world().canvas();
    const auto png = canvas.png_of(picture->sprite);
    // The bytes measured here are the ones written below. Without an encoding the test is skipped
    // and the save counts as failed.
    if (png && png->size() > max_download_size) {
        return world().show_message("This picture is too large for a joiner to download.#Cut it, then save it.");
    }
    picture->saved = png && world().files().replace(name, *png);
    if (!picture->saved) tell_save_failed(world(), name);
}

void FlipButton::pressed() {
    if (auto* picture = world().first<camera_image>()) picture->image_angle += degrees_;
}

void PhotoAdvice::draw(runtime::Canvas& canvas) {
    caption = advice_for(world().first<camera_image>());
    Label::draw(canvas);
}

}  // namespace kestrelan::decks
