/*
 * Plays by what is drawn on the screen and answers with clicks. `act` is meant to be called once
 * before each frame; when its rest is over, it tries a stat, a card and a place on the board in
 * turn, and the first that applies ends the look. If none does, it may end the turn. Clicks set
 * the next rest, and two memories last between looks: the stat zones last seen and the number of
 * looks without a place.
 */
#include "support/player.hpp"

#include <algorithm>
#include <utility>

namespace kestrelan::support {
namespace {

// In frames.
constexpr int glance = 5;
// The rest after "Show board", longer than a glance so that the view can arrive.
constexpr int camera_move = 35;
constexpr int one_step = 60;

/// The lit place from which the fewest steps lead to the goal.
Rect nearest_to(const Rect& goal, std::vector<Rect> places, const std::vector<Rect>& lit) {
    // A breadth-first search backwards from the goal. The list is its own queue and grows during
    // the loop, hence the index and the copied `from`: push_back may move the elements.
    std::vector<Vec2> reached{goal.centre()};
    for (std::size_t next = 0; next < reached.size(); ++next) {
        const Vec2 from = reached[next];
        // Places are visited in order of their steps from the goal, so the first light met is a
        // nearest one.
        for (const Rect& light : lit) {
            if (light.contains(from)) return light;
        }
        std::erase_if(places, [&](const Rect& place) {
            // With places 40 wide, centres 39 apart are neighbours and 40 apart are not. A place
            // leaves the list once reached, which makes the search end.
            const bool neighbour = length(place.centre() - from) < place.width;
            if (neighbour) reached.push_back(place.centre());
            return neighbour;
        });
    }
    // No open way leads to a light, so any will do; `lit` must not be empty.
    return lit.front();
}

/// A way through the other piece would lead into a corner behind it, and out again, for ever.
std::vector<Rect> open_places(Player& player, const std::vector<Rect>& lit) {
    std::vector<Rect> places = player.sees(SpriteId::board_place);
    for (const SpriteId piece : {SpriteId::piece_1, SpriteId::piece_2}) {
        for (const Rect& figure : player.sees(piece)) {
            std::erase_if(places, [&](const Rect& place) {
                const auto lights_it = [&](const Rect& light) { return light.contains(place.centre()); };
                // A piece covers a place if their centres are less than a third of its width
                // apart, 20 for a width of 60. A lit place stays even then.
                return length(place.centre() - figure.centre()) < place.width / 3 &&
                       std::ranges::none_of(lit, lights_it);
            });
        }
    }
    return places;
}

}  // namespace

// The inverted seed gives the player's choices a different sequence from the device's.
Player::Player(std::uint64_t seed, std::unique_ptr<platform::Network> network)
    : device({.seed = seed}, std::move(network)), random_(~seed) {}

void Player::launch(const app::Settings& settings) {
    game_.emplace(real_screen_ ? static_cast<platform::Device&>(*real_screen_) : device, settings);
}

void Player::frame() {
    // A game whose frame answers false has ended, and is destroyed here.
    if (game_ && !game_->frame()) game_.reset();
}

void Player::act() {
    // A rest of 5 skips four calls and acts on the fifth. With `hands_off` set the countdown
    // stands still.
    if (hands_off || --resting_ > 0) return;
    resting_ = glance;
    if (shows("End Game") || pick_stat() || pick_card() || pick_place()) return;
    end_turn_when_stuck();
}

std::vector<Rect> Player::sees(SpriteId sprite) {
    std::vector<Rect> boxes;
    for (const sim::Drawn& drawn : device.screen().drawn()) {
        if (drawn.art == info_of(sprite).file) boxes.push_back(drawn.box);
    }
    return boxes;
}

bool Player::sees_lit(std::string_view caption) {
    const sim::Drawn* text = device.screen().find_text(caption);
    return text && std::ranges::any_of(sees(SpriteId::button_primary),
                                       [&](const Rect& face) { return face.contains(text->box.centre()); });
}

bool Player::pick_stat() {
    std::vector<Rect> zones = sees(SpriteId::stat_zone);
    // Stored even when empty, so that the next duel again starts with a first look.
    const std::vector<Rect> before = std::exchange(last_zones_, zones);
    if (zones.empty()) return false;
    // At first sight the player just ponders: no zone was there before, so the filter below drops
    // them all.
    if (before.empty()) resting_ += random_.whole(0, longest_pondering);

    std::erase_if(zones, [&](const Rect& zone) {
        const auto is_favourite = [&](const sim::Drawn& drawn) {
            return zone.contains(drawn.box.centre()) && drawn.text.starts_with(favourite_stat_ + " ");
        };
        // Keeps zones that have not moved since the last look and, given a favourite, those with
        // its text inside. The added space keeps "Speed" from matching "Speedy 4".
        return std::ranges::count(before, zone) == 0 ||
               (!favourite_stat_.empty() && std::ranges::none_of(device.screen().drawn(), is_favourite));
    });
    if (!zones.empty()) click(zones[std::size_t(random_.whole(0, int(zones.size()) - 1))], glance);
    // While a card hint shows, the answer is false even after a click, so `act` goes on to
    // pick_card in the same look.
    return !zones.empty() && sees(SpriteId::card_hint).empty();
}

bool Player::pick_card() {
    const std::vector<Rect> hints = sees(SpriteId::card_hint);
    if (!hints.empty()) click(hints.front(), glance);
    return !hints.empty();
}

bool Player::pick_place() {
    const std::vector<Rect> lit = sees(SpriteId::board_light);
    if (lit.empty() && !sees_lit("Show board")) return false;
    looks_without_a_place_ = 0;

    const std::vector<Rect> goal = sees(SpriteId::board_goal);
    // Both a light and the goal must be in view to plan a way.
    if (lit.empty() || goal.empty()) {
        click(device.screen().find_text("Show board")->box, camera_move);
    } else {
        click(nearest_to(goal.front(), open_places(*this, lit), lit), glance);
    }
    return true;
}

// No place is lit while the piece makes a step either, so it waits for longer than that.
void Player::end_turn_when_stuck() {
    looks_without_a_place_ = sees_lit("End Turn") ? looks_without_a_place_ + 1 : 0;
    // 5 frames a look against 60 + 10: 14 looks make 70, which is not enough, so the 15th in a row
    // clicks. Any look without a lit "End Turn" starts the count again.
    if (looks_without_a_place_ * glance > one_step + 2 * glance) {
        click(device.screen().find_text("End Turn")->box, glance);
    }
}

void Player::click(const Rect& box, int rest) {
    device.controls().click(box.centre());
    // Replaces the glance that `act` has set beforehand.
    resting_ = rest;
}

}  // namespace kestrelan::support
