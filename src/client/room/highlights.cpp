/*
 * Draws the marks for the current player and for what can be pressed, reading the referee and the
 * turn client's globals afresh in each draw. The strength of every glow comes from one pulse that
 * depends on nothing but the uptime, so they all swell in step without sharing any state.
 */
#include "client/room/highlights.hpp"

#include <chrono>
#include <cmath>
#include <numbers>

#include "client/table/places.hpp"
#include "rules/board/board.hpp"
#include "rules/referee/server_handler.hpp"
#include "runtime/world.hpp"
#include "ui/palette.hpp"

namespace kestrelan::client {
namespace {

void draw_empty_seat(runtime::Canvas& canvas, Vec2 seat, double alpha) {
    canvas.draw_text("Waiting for#the other player", {seat + Vec2{0, 120}},
                     {.color = ui::palette::cream, .alpha = alpha, .halign = Align::centre});
}

}  // namespace

int current_player(const runtime::World& world) {
    const auto* referee = world.first<rules::server_handler>();
    return referee ? referee->player_turn_index : rules::nobody;
}

double pulse(const runtime::World& world) {
    constexpr std::chrono::duration<double> period{1.6};
    // Runs between 0.6 and 1: at 0.4 seconds the sine is 1 and the result 1, at 1.2 seconds the
    // sine is -1 and the result 0.6.
    return 0.8 + 0.2 * std::sin(2 * std::numbers::pi * (world.system().uptime() / period));
}

std::vector<Vec2> pressable_places(const Globals& globals) {
    std::vector<Vec2> places;
    for (const auto& object : globals.pressable) {
        // The cast gives null for cards and buttons, which drop out here; so does a zone without a
        // parent.
        const auto* zone = dynamic_cast<const rules::board_piece_zone*>(object.get());
        if (zone && zone->MyParent) places.push_back(zone->position());
    }
    return places;
}

void Lights::draw(runtime::Canvas& canvas) {
    const Paint glow{.alpha = pulse(world())};
    for (const Vec2 place : pressable_places(globals_)) {
        canvas.draw_sprite(canvas.sprite(SpriteId::board_light), {place}, glow);
    }

    if (world().all<rules::player_piece>().count() < rules::player_count) {
        draw_empty_seat(canvas, spot(world(), Kind::card_place_2), glow.alpha);
    }

    // Null while nobody's turn is known, and then neither a hand nor a piece glows.
    const rules::player_piece* piece = rules::piece_of(world(), current_player(world()));
    if (!piece) return;
    // The local player's hand lies at card_place, the other's at card_place_2. Without a local
    // piece the comparison fails, and the glow goes to card_place_2.
    const Kind hand = piece == globals_.player_piece_local.get() ? Kind::card_place : Kind::card_place_2;
    canvas.draw_sprite(canvas.sprite(SpriteId::card_glow), {spot(world(), hand)}, glow);
    canvas.draw_sprite(canvas.sprite(SpriteId::piece_halo), {piece->foot()}, glow);
}

void CardHints::draw(runtime::Canvas& canvas) {
    for (const auto& object : globals_.pressable) {
        // The list also holds zones and buttons, and a handle in it may be empty.
        if (object && object->kind() == Kind::card) {
            // From 0.8 to 1.2, so the hint swells and shrinks evenly about its natural size.
            const double swell = 0.2 + pulse(world());
            canvas.draw_sprite(canvas.sprite(SpriteId::card_hint), {object->position(), {swell, swell}});
        }
    }
}

}  // namespace kestrelan::client
