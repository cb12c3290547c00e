/*
 * Moves the camera on a press and decides at every end step which buttons are lit. The turn
 * client's globals tell what can be pressed, and the view tells whether the player sees it; the
 * buttons for the hand and the board light up when something is wanted that is out of sight.
 */
#include "client/room/buttons.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "client/room/highlights.hpp"
#include "client/table/places.hpp"
#include "runtime/camera.hpp"
#include "runtime/world.hpp"
#include "ui/palette.hpp"

namespace kestrelan::client {
namespace {

// Percentages of the port's width: 150 shows one and a half times as much as 100, so a larger
// number looks from further away.
constexpr double near_zoom = 150;
constexpr double board_zoom = 500;
constexpr Vec2 beside_the_hand{700, 0};

void light(ui::Button& button, bool lit) {
    button.sprite = button.world().canvas().sprite(lit ? SpriteId::button_primary : SpriteId::button);
}

}  // namespace

CameraButton::CameraButton(runtime::World& world, Kind kind, std::string caption)
    : Button(world, kind, std::move(caption), {.gate = ui::Gate::none}) {}

void CameraButton::look_at(Vec2 centre, double zoom) const {
    // In a world without a camera a press does nothing.
    auto* camera = world().first<runtime::Camera>();
    if (!camera) return;
    camera->scroll_to(centre, runtime::steps_in(0.5));
    camera->zoom_to(zoom, runtime::steps_in(0.5));
}

void your_cards::pressed() {
    look_at(spot(world(), Kind::card_place) + beside_the_hand, near_zoom);
}

void your_cards::end_step() {
    const runtime::View& view = world().view();
    // With a port 1280 wide, the hand counts as seen up to a view 1920 wide. That is the zoom a
    // press leads to, so the light goes out on arrival.
    const bool sees_hand =
        view.contains(spot(world(), Kind::card_place)) && view.width <= view.port.x * near_zoom / 100;
    const auto piece = globals_.player_piece_local;
    // The local piece may not exist yet, so it is tested before its status is read.
    light(*this, !sees_hand && piece && piece->status() == rules::Status::SelectCard && !globals_.pressable.empty());
}

void toggle_players::pressed() {
    const auto pieces = world().all<rules::player_piece>();
    // Two pieces are shown as 1, 2, 1 and so on. Without any, the number stays at 1 and the camera
    // stays put.
    if (++ShowThisPlayer > pieces.count()) ShowThisPlayer = 1;
    if (pieces.first()) look_at(std::next(pieces.begin(), ShowThisPlayer - 1)->position(), near_zoom);
}

void show_board::pressed() {
    look_at(world().room_size() / 2, board_zoom);
}

void show_board::end_step() {
    const auto places = pressable_places(globals_);
    // Emptiness is tested first, because none_of is true for an empty range and would light the
    // button with nothing to press.
    light(*this, !places.empty() && std::ranges::none_of(places, [&](Vec2 at) { return world().view().contains(at); }));
}

void turn_done::end_step() {
    const bool lit = std::ranges::find(globals_.pressable, runtime::Handle<Object>(*this)) != globals_.pressable.end();
    light(*this, lit);
    image_blend = lit ? colors::white : ui::palette::dimmed;
}

}  // namespace kestrelan::client
