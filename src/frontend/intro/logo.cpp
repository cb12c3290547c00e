/*
 * Plays the intro as a chain in which each stage starts the next. The end of the logo's scale-in
 * calls Ulv_intro_Logo_Done(), which sets StartTween on the letters. Each letter's step() sees
 * that flag, waits according to its number and flies from the logo to its own place. The ninth
 * letter carries the action that leaves the room.
 */
#include "frontend/intro/logo.hpp"

#include <array>
#include <utility>

#include "runtime/world.hpp"
#include "ui/transition.hpp"

namespace kestrelan::frontend {
namespace {

using runtime::Ease;

constexpr double scale_in_seconds = 0.5;
constexpr double seconds_between_letters = 0.067;
constexpr double flight_seconds = 0.5;
constexpr double largest_letter_scale = 6;

}  // namespace

ulv_logo::ulv_logo(runtime::World& world) : Object(world, Kind::ulv_logo, SpriteId::logo) {
    visible = false;
}

void ulv_logo::scale_in() {
    const auto done = [this] { Ulv_intro_Logo_Done(world()); };
    tween_scale({.from = 0, .to = 1, .seconds = scale_in_seconds, .ease = Ease::out_back, .on_finish = done});
}

ulv_green::ulv_green(runtime::World& world) : Object(world, Kind::ulv_green, SpriteId::logo_gem) {
    visible = false;
}

// The kind is computed, so the nine letter kinds must stay consecutive in the enum: number 3 gives
// ulv_letter_1 + 2.
ulv_letters::ulv_letters(runtime::World& world, int number)
    : Object(world, Kind(int(Kind::ulv_letter_1) + number - 1), sprite_of(number)), number_(number) {
    image_alpha = 0;
}

SpriteId ulv_letters::sprite_of(int number) {
    using enum SpriteId;
    constexpr std::array<SpriteId, count> name{letter_k, letter_e, letter_s, letter_t, letter_r,
                                               letter_e, letter_l, letter_a, letter_n};
    // Number 1 reads index 0 and number 9 index 8; at() throws for a number outside that range.
    return name.at(std::size_t(number - 1));
}

void ulv_letters::step() {
    // TweenRun is touched only once StartTween is set, and the exchange then lets a single step
    // through, so the flight is scheduled once.
    if (!StartTween || std::exchange(TweenRun, true)) return;
    // Letter 1 waits 0.067 s and letter 9 waits 0.603 s, which makes the ninth the last to set
    // off.
    after(runtime::steps_in(number_ * seconds_between_letters), [this] { fly_out(); });
}

void ulv_letters::fly_out() {
    const auto* logo = world().first<ulv_logo>();
    const Vec2 start = logo ? logo->position() : position();
    const Ease across = world().random().chance(0.5) ? Ease::in_out_back : Ease::out_back;

    image_alpha = 1;
    // The current x is the landing place, so it has to be read as the target before the tween
    // moves it.
    tween(x, {.from = start.x, .to = x, .seconds = flight_seconds, .ease = across});
    tween(y, {.from = start.y, .to = y, .seconds = flight_seconds, .ease = Ease::in_out_back});
    tween_scale({.from = 1,
                 .to = largest_letter_scale,
                 .seconds = flight_seconds / 2,
                 .ease = Ease::in_cubic,
                 .repeat = runtime::Repeat::there_and_back,
                 .on_finish = number_ == count ? way_to_next_room() : nullptr});
}

// Called when the ninth letter sets off, so the room and the zoom's centre are those of that
// moment, not of the landing.
runtime::Action ulv_letters::way_to_next_room() const {
    const auto* mark = world().first<ulv_green>();
    // Turns a world position into one relative to the view: a mark at (500, 300) with the view's
    // corner at (100, 50) gives (400, 250).
    const Vec2 centre = (mark ? mark->position() : position()) - world().view().corner();
    const ui::Transition zoom{
        .room = room_after(world().room()), .zoom_window = Kind::ulv_zoom_intro, .from = centre, .to = centre};
    return [this, zoom] { ui::Ulv_intro_Goto_Room(world(), zoom); };
}

void Ulv_intro_Logo_Done(runtime::World& world) {
    for (ulv_letters& letter : world.all<ulv_letters>()) letter.StartTween = true;
}

}  // namespace kestrelan::frontend
