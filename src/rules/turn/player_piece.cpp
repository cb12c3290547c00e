/*
 * Carries one player's side of the turn between the devices and draws the figure. On the owner's
 * device the begin step compares the referee's turn index and counter with the piece's own record,
 * starts or clears the turn, works out whether the pieces agree at the barrier, and then stages
 * the variables. The end step fixes the owner's identity once and takes in the synced values. In
 * the first room nothing is registered and both steps do nothing.
 */
#include "rules/turn/player_piece.hpp"

#include "rules/turn/groups.hpp"
#include "rules/turn/turn_base_server.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

constexpr std::string_view position_group = "piece_position";
constexpr int number_interval = 20 * steps_per_second;

}  // namespace

player_piece::player_piece(runtime::World& world, net::Engine& engine, Globals& globals)
    : Object(world, Kind::player_piece), Synced(*this, engine), globals_(globals) {
    mask = Rect::around({}, {80, 80});
    depth = 100;
}

// The figures stand 144 apart: for a position of 640,360 the host's is at 568,386 and the joiner's
// at 712,386.
Vec2 player_piece::foot() const {
    return position() + Vec2{my_player_number == hosting_player ? -72.0 : 72.0, 26};
}

bool player_piece::choices_are_reset() const {
    return SelectedCardNumber == no_card && SelectedCardNumberExtras == not_ready &&
           PositionsWalkedOnTheBoard == not_ready && SelectedBoardPieces == not_ready;
}

bool player_piece::choice_has_arrived() const {
    // The walk is not tested, because it comes in a later status. An empty text for the extras or
    // the zones counts as arrived: the player chose nothing.
    return SelectedCardNumber != no_card && SelectedCardNumberExtras != not_ready && SelectedBoardPieces != not_ready;
}

void player_piece::create() {
    if (world().in_first_room()) return;
    mp_sync();
    // Groups arrive in the order of their declaration, so the referee knows where a walk ended before it hears so.
    mp_addPosition(position_group, turn_interval);
    mp_setType(position_group, net::SyncType::SMART);
    turn_base_CREATE_EVENT();
    add_smart_group(*this, "my_network_strings",
                    {{"SelectedCardNumberExtras", SelectedCardNumberExtras},
                     {"PositionsWalkedOnTheBoard", PositionsWalkedOnTheBoard},
                     {"SelectedBoardPieces", SelectedBoardPieces}},
                    net::Datatype::string, turn_interval);
    add_smart_group(*this, "my_network_reals", {{"SelectedCardNumber", SelectedCardNumber}}, net::Datatype::s16,
                    turn_interval);
}

void player_piece::begin_step() {
    if (!world().in_first_room()) turn_base_STEP_BEGIN(Kind::server_handler);
}

void player_piece::end_step() {
    if (!world().in_first_room()) turn_base_STEP_END();
}

void player_piece::draw(runtime::Canvas& canvas) {
    if (my_player_number == nobody) return;
    const SpriteId figure = my_player_number == hosting_player ? SpriteId::piece_1 : SpriteId::piece_2;
    canvas.draw_sprite(canvas.sprite(figure), {foot(), scale()});
    canvas.draw_text(my_player_hash, {foot() + Vec2{0, 48}},
                     {.font = FontId::small, .alpha = 0.45, .halign = Align::centre, .hash_breaks_line = false});
}

void player_piece::turn_base_CREATE_EVENT() {
    add_smart_group(
        *this, "turn_network_strings",
        {{"current_status", current_status}, {"my_player_hash", my_player_hash}, {"under_status", under_status}},
        net::Datatype::string, turn_interval);
    add_smart_group(*this, "turn_network_reals", {{"my_player_number", my_player_number}}, net::Datatype::s16,
                    number_interval);
}

void player_piece::turn_base_STEP_BEGIN(Kind handler_kind) {
    // The cast is unchecked: `handler_kind` must name a kind derived from `turn_base_server`.
    auto* handler = static_cast<turn_base_server*>(world().first(handler_kind));
    if (handler && zelt_isLocal()) {
        follow_turn(*handler);
        handler->under_status_all = common_under_status();
    }
    mp_map_syncIn();
}

void player_piece::turn_base_STEP_END() {
    if (turn_get_once && zelt_isLocal()) {
        set(my_player_hash, engine().playerhash());
        set(my_player_number, net::zelt_getPlayerNumber(my_player_hash));
        globals_.ThisPlayerNumber = my_player_number;
        turn_get_once = false;
    }
    // Runs before the ownership check below, so that a number just received is tested in the same
    // step.
    mp_map_syncOut();
    // Whoever claimed the other player's number would play that player's turns.
    if (!zelt_isLocal() && my_player_number != net::zelt_getPlayerNumber(zelt_mp_player())) my_player_number = nobody;
}

void player_piece::follow_turn(const turn_base_server& handler) {
    // With the counter at 4, the turn starts by storing 4; once the piece is "Done" and the
    // counter reads 5, the record is cleared. The index alone would not do, since with a single
    // player it comes back to the same number.
    if (my_turn == no_turn && handler.player_turn_index == my_player_number) {
        world().log("Server say: My turn :-)");
        my_turn = handler.turn_counter;
        set_status(Status::MyTurn);
    }
    // Tested after the start, so the next turn begins in the following step at the earliest and
    // the status passes through idle first.
    if (my_turn != no_turn && handler.turn_counter != my_turn && status() == Status::Done) {
        world().log("Turn done and wait for my turn again");
        my_turn = no_turn;
        set_status(Status::idle);
    }
}

std::string_view player_piece::common_under_status() const {
    const auto differs = [this](const player_piece& other) { return other.under_status != under_status; };
    // A lone piece agrees with itself. The view may point into this piece's own text, so the
    // caller copies it at once.
    return world().all<player_piece>().find(differs) ? barrier::not_synced : under_status;
}

player_piece* piece_of(const runtime::World& world, int player) {
    return world.all<player_piece>().find([&](const player_piece& piece) { return piece.my_player_number == player; });
}

}  // namespace kestrelan::rules
