/*
 * Opens the board window and ties each place to a zone of its own. A place creates its zone,
 * passes its position, scale and angle on to it in its step, and destroys it when it goes itself.
 * Zones take their numbers from a counter in the globals, so the order of creation decides them.
 */
#include "rules/board/board.hpp"

#include "runtime/world.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::rules {

void board_creator::create() {
    if (world().exists(Kind::map_01)) return;
    constexpr auto drop = ui::Animation::MainTopToDown;
    ui::open_window(world(), windows_, Kind::map_01, {},
                    {.Windows_StartAnimation = drop, .Windows_EndAnimation = drop});
}

board_piece_zone::board_piece_zone(runtime::World& world, Globals& globals)
    : Object(world, Kind::board_piece_zone, SpriteId::stat_zone), globals_(globals) {}

double board_piece_zone::parking_x() const {
    // In a room 1920 wide, a zone 300 wide goes from x 1500 to 2220, and from x 400 to -300; the
    // exact middle goes left.
    const double room_width = world().room_size().x;
    return x > room_width / 2 ? room_width + size().x : -size().x;
}

void board_piece_zone::create() {
    AwayFromStart = globals_.SelectNumber++;
    // Kept before x changes, for `shown_position`. A board place's zone is parked too, until the
    // place's step moves it back.
    org_x = x;
    org_y = y;
    x = parking_x();
}

void board_piece_zone::draw(runtime::Canvas& canvas) {
    if (!bounds().overlaps(Rect::at({}, world().room_size()))) return;
    draw_self(canvas);
    const runtime::Pointer& pointer = world().input().pointer();
    if (contains(pointer.position) && !world().android()) {
        canvas.draw_sprite(sprite, pose(), {.alpha = 0.08, .blend = Blend::add});
    }
    ui::Text_Fit_Box_Common(canvas, ui::CaptionBox::of(*this).inset(0.07, 0.15, 0.26), MyText);
}

void board_piece::create() {
    if (world().in_first_room()) return;
    myzone = static_cast<board_piece_zone*>(world().create(Kind::board_piece_zone, {.at = position()}));
    myzone->MyParent = *this;
    myzone->mask = Rect::around({}, zone_size);
    myzone->visible = false;
    world().log(std::to_string(id()));
}

void board_piece::step() {
    // Empty for a place created in the first room.
    if (!myzone) return;
    myzone->move_to(position());
    myzone->set_scale(scale());
    myzone->image_angle = image_angle;
}

void board_piece::destroyed() {
    if (myzone) myzone->destroy();
}

void draw_map_piece(runtime::Canvas& canvas, const runtime::Object& object) {
    if (!object.bounds().overlaps(object.world().view())) return;
    // Transparent parts of the sprite also replace what lies beneath them.
    const Paint opaque{.color = object.image_blend, .alpha = object.image_alpha, .blend = Blend::none};
    canvas.draw_sprite(object.sprite, object.pose(), opaque, int(object.image_index));
}

}  // namespace kestrelan::rules
