/*
 * Draws the room's read-outs, each as a sprite with text fitted into a part of it. The parts are
 * given in the sprite's units and converted on every draw, so the text follows the object when it
 * moves or is scaled. The values are looked up while drawing, so nothing here has to be told of a
 * change.
 */
#include "client/room/read_outs.hpp"

#include "client/room/highlights.hpp"
#include "rules/referee/server_handler.hpp"
#include "runtime/world.hpp"
#include "ui/widgets/caption.hpp"

namespace kestrelan::client {
namespace {

/// A part of the object's sprite, given in the sprite's own units.
Rect part_of(const runtime::Object& object, const Rect& part) {
    // For an object at (100, 200) with scale 2, the part {16, 26, 60, 60} has its corner at (132,
    // 252) and measures 120 by 120.
    return Rect::at(object.position() + part.corner() * object.scale(), part.size() * object.scale());
}

void write_into(runtime::Canvas& canvas, const Rect& box, std::string_view text, Color color = colors::black) {
    ui::Text_Fit_Box_Common(canvas, {box.corner(), box.size()}, text, {.Text_Color = color});
}

}  // namespace

CardCount::CardCount(runtime::World& world, Kind kind, const rules::Globals& rules)
    : Object(world, kind, SpriteId::pile_1), rules_(rules) {}

void CardCount::draw(runtime::Canvas& canvas) {
    const bool own = kind() == Kind::my_cards_count;
    const int player = own ? rules_.ThisPlayerNumber : rules::opponent_of(rules_.ThisPlayerNumber);
    if (player == current_player(world())) {
        // Drawn before the pile and begun 18 units outside it, so that only a rim shows.
        canvas.draw_in_box(canvas.sprite(SpriteId::pile_glow), part_of(*this, {-18, -18, 128, 160}),
                           {.alpha = pulse(world())});
    }
    // Chosen by who hosts and not by whose device this is, so a player has the same pile on both.
    canvas.draw_sprite(canvas.sprite(player == rules::hosting_player ? SpriteId::pile_1 : SpriteId::pile_2), pose());

    const Rect middle = part_of(*this, {16, 26, 60, 60});
    // The coin goes under the number, which is therefore black on the opponent's pile and white on
    // the player's own.
    if (!own) canvas.draw_in_box(canvas.sprite(SpriteId::coin), middle);
    write_into(canvas, middle, MyText, own ? colors::white : colors::black);
}

void draw_allowed_steps::draw(runtime::Canvas& canvas) {
    draw_self(canvas);
    write_into(canvas, part_of(*this, {38, 6, 50, 42}), std::to_string(steps()));
}

int draw_allowed_steps::steps() const {
    // A local piece decides even when its NewSteps is 0. The referee's number serves only until
    // there is a piece, and without either the answer is 0.
    if (globals_.player_piece_local) return globals_.player_piece_local->NewSteps;
    const auto* referee = world().first<rules::server_handler>();
    return referee ? referee->AllowSteps : 0;
}

void test_data::draw(runtime::Canvas& canvas) {
    draw_self(canvas);
    // The text begins with an empty line, which is left to hang over the top.
    write_into(canvas, part_of(*this, {4, -6, 224, 48}), globals_.TestData);
}

}  // namespace kestrelan::client
