#include "decks/editor/photo/picture.hpp"

#include <algorithm>
#include <utility>

#include "decks/editor/open_deck.hpp"
#include "runtime/text.hpp"
#include "ui/compositing.hpp"
#include "ui/gates.hpp"
#include "ui/palette.hpp"
#include "ui/view/zoom.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::decks {
namespace {

/// At 0 the picture would vanish, and below it stand on its head.
constexpr double least_zoom = 0.05;

/// A camera's photo is many times the size of the screen, and at such a scale one notch of the wheel is a leap. So a
/// picture that is larger than the view starts out fitted into it, though never too small to fill the frame.
double fitting_scale(Vec2 picture, Vec2 view) {
    const SpriteShape& card = info_of(SpriteId::card_mask).shape;
    const double within_view = std::min(view.x / picture.x, view.y / picture.y);
    const double filling_frame = std::max(card.width / picture.x, card.height / picture.y);
    return std::min(1.0, std::max(within_view, filling_frame));
}

}  // namespace

void camera_image::reset_pose() {
    move_to(world().view().centre());
    image_angle = 0;
    if (auto* zoom = world().first<ui::scale_value>()) zoom->reset();
}

void camera_image::global_pressed() {
    if (sprite && !ui::override_take_photo(world())) mouse_press_ = world().input().pointer().position;
}

void camera_image::step() {
    if (const auto file = std::exchange(picture_file, std::nullopt)) load(*file);
    ask_for_new_picture();
    follow_drag();
}

void camera_image::end_step() {
    auto* zoom = world().first<ui::scale_value>();
    if (zoom) zoom->v_scale = std::max(zoom->v_scale, least_zoom);
    set_scale(fit_ * (zoom ? zoom->value() : 1));
}

void camera_image::draw(runtime::Canvas& canvas) {
    if (sprite) return draw_self(canvas);
    canvas.draw_sprite(canvas.sprite(SpriteId::no_picture), {world().view().centre()});
}

void camera_image::load(const PictureFile& file) {
    // A camera's photo, saved as it is, would be larger than a joiner takes.
    if (runtime::Sprite loaded = world().canvas().load_sprite(file.path, Origin::centre, largest_picture_side)) {
        sprite = std::move(loaded);
        fit_ = fitting_scale(sprite.size, world().view().size());
        source = file.source;
        saved = false;
    } else {
        world().show_message("That picture could not be opened.#It may be damaged, or no PNG, JPG or GIF.");
    }
    if (file.disposable && world().files().remove(file.path)) world().log("Deleted file: " + file.path);
}

void camera_image::ask_for_new_picture() {
    platform::Device& device = world().device();
    if (!world().android()) {
        if (auto path = device.dialogs().take_chosen_file()) picture_file = PictureFile{std::move(*path)};
    } else if (auto* camera = device.extensions().camera) {
        if (const auto name = camera->take_picture_file()) {
            picture_file = disposable_picture(world(), *name, PictureSource::photo);
        }
    }
}

void camera_image::follow_drag() {
    const runtime::Pointer& pointer = world().input().pointer();
    if (!mouse_press_) return;
    move_to(position() + pointer.position - *mouse_press_);
    mouse_press_ = pointer.held ? std::optional(pointer.position) : std::nullopt;
}

PictureFile disposable_picture(const runtime::World& world, std::string_view name, PictureSource source) {
    return {world.files().working_directory().append(platform::work_dir_slash).append(name), true, source};
}

void card_mask_frame::create() {
    runtime::Canvas& canvas = world().canvas();
    sprite = ui::Sprite_Create_Outline_Sprite(canvas, canvas.sprite(sprite_index_org), {.size = outline_size});
    move_to(world().view().centre() - sprite.size / 2);
    tween_offset(&WindowOffsets::x__off,
                 {.to = 255, .seconds = 1, .ease = runtime::Ease::in_sine, .repeat = runtime::Repeat::for_ever});
}

void card_mask_frame::draw(runtime::Canvas& canvas) {
    const auto brightness = std::uint8_t(x__offsetWindow);
    image_blend = {brightness, brightness, brightness};
    draw_self(canvas);
    draw_size(canvas);
}

// The size pulses with the frame from black to white, over whatever the picture has below the frame. A rim keeps it
// legible over any picture: black or white, whichever stands further from the text's grey, so that text and rim are
// never less than 4.5:1 apart, as they would be in mid-pulse with a rim in the opposite grey.
void card_mask_frame::draw_size(runtime::Canvas& canvas) const {
    constexpr double rim_width = 2;
    const std::string size_text = runtime::number_text(size().x) + "x" + runtime::number_text(size().y);
    const ui::CaptionBox below{.corner = {x, y + size().y + 12}, .size = {size().x, 26}};

    const Color rim_color = ui::palette::contrasting(image_blend);
    for (const Vec2 direction : {Vec2{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}) {
        ui::CaptionBox rim = below;
        rim.corner = rim.corner + direction * rim_width;
        ui::Text_Fit_Box_Common(canvas, rim, size_text, {.Text_Color = rim_color});
    }
    ui::Text_Fit_Box_Common(canvas, below, size_text, {.Text_Color = image_blend});
}

runtime::Sprite card_mask_frame::cut(runtime::Canvas& canvas, const camera_image& picture) const {
    const runtime::Sprite& shape = canvas.sprite(sprite_index_org);
    const Vec2 shape_at = position() + Vec2{outline_size, outline_size} / 2;
    return ui::Sprite_On_Sprite(canvas, picture.sprite, picture.pose(), shape, shape_at, shape);
}

void load_current_card_image::step() {
    platform::Files& files = world().files();
    const std::string name = open_card_picture(selection_);
    auto* picture = world().first<camera_image>();
    if (const auto content = files.read(name); content && picture) {
        // On a full disk the player still gets to see the picture.
        const bool copied = files.replace(transient_picture, *content);
        picture->picture_file = copied ? disposable_picture(world(), transient_picture, PictureSource::card)
                                       : PictureFile{name, false, PictureSource::card};
    }
    destroy();
}

}  // namespace kestrelan::decks
