/*
 * Builds a small game room on a simulated device and drives both players' pieces through it by
 * setting the statuses that a client would send. Each report sets a status on the piece at turn,
 * runs two frames and returns the referee's answer, and the longer helpers are chains of such
 * reports. A turn goes through begin_turn, choose, walk and end_turn in that order. The device
 * hosts the game before the joiner is seated, and the joiner's piece is a second one in the same
 * world.
 */
#include "practice_table.hpp"

#include <gtest/gtest.h>

#include "net/zelt.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/kinds.hpp"

namespace kestrelan::rules {
namespace {

// Wider than the 300 between two places, so neighbours overlap by 40.
constexpr Vec2 place_size{340, 340};

// The stat zones come before the places, in line with the tests, which expect AwayFromStart to be
// 10 at the last zone and 11 at place 0. The standard handler is made in any case, so another kind
// of referee is added to it. Only the host gets a piece here.
void lay_out_game_room(runtime::World& world, Kind referee) {
    for (int stat = 1; stat <= 10; ++stat) world.create(Kind::board_piece_zone, {stat_zone(stat)});
    for (int index = 0; index <= goal_place; ++index) world.create(Kind::board_piece, {place(index), place_size});
    world.create(Kind::board_start, {place(0), place_size / 4});
    world.create(Kind::board_stop, {place(goal_place), place_size / 4});
    for (const Kind kind : {Kind::query_cards, Kind::DB, Kind::server_handler}) world.create(kind, {});
    if (referee != Kind::server_handler) world.create(referee, {});
    world.create(Kind::player_piece, {place(0)});
}

}  // namespace

Vec2 place(int index) {
    return {300.0 + 300 * index, 1000};
}

// Two columns of five: stat 7 is the second in the right one, at 3000, 200.
Vec2 stat_zone(int stat) {
    return {stat <= 5 ? 300.0 : 3000.0, 100.0 * ((stat - 1) % 5 + 1)};
}

// The room's populate function reads the referee when the room is entered, not now, so it can
// still be chosen after construction.
RulesDevice::RulesDevice(sim::Internet& internet, const std::string& address, std::uint64_t seed)
    : Stage({.seed = seed}, internet.join(address)) {
    world.create<net::zelt>({}, engine);
    define_kinds(world, engine, windows, selection, globals);
    world.define_room(Room::zelt_rom_demo,
                      {.size = {4000, 2000}, .populate = [this] { lay_out_game_room(world, referee); }});
    world.start(Room::rm_main_menu);
    world.randomize();
}

// The deck has to be installed and the server started before the room is entered, since the
// objects that use them are created there.
void RulesDevice::host(const support::DeckPlan& deck) {
    selection.DeckFilename = support::install_deck(device, deck);
    EXPECT_TRUE(engine.zelt_serverStart(6510, 1));
    enter_game_room();
}

void RulesDevice::enter_game_room() {
    world.go_to(Room::zelt_rom_demo);
    run(2);
}

// Without steps, so that drawn cards do not move anything. The two records of 20 copies give each
// player a pile of 20.
support::DeckPlan filler_deck() {
    const auto filler = support::board_card("Filler", "Walk", "", 0, 20);
    return support::deck({"Speed", "Size"}, {filler, filler});
}

PracticeTable::PracticeTable(const support::DeckPlan& deck, std::uint64_t seed, Kind referee)
    : host(internet_, "10.0.0.1", seed) {
    // Has to precede the call to host, which fills the room.
    host.referee = referee;
    host.host(deck);
    seat_joiner();
}

card& PracticeTable::give(int player, const support::CardPlan& plan) {
    constexpr tabledb::RecordId not_in_the_deck = 999;
    add_cards(world(), {{not_in_the_deck, plan.name, plan.type, plan.values, plan.function, plan.steps}}, player,
              false);
    card* newest = nullptr;
    // Relies on the world listing its cards in the order of their creation, so the last one is the
    // card just added.
    for (card& in_play : world().all<card>()) newest = &in_play;
    return *newest;
}

// Null when the hand is empty. With several cards it finds the first, which is why the tests give
// a card before they begin the turn.
card* PracticeTable::hand_card(int player) {
    return world().all<card>().find([&](const card& held) { return held.in_hand_of(player); });
}

std::vector<std::string> PracticeTable::on_the_table() {
    std::vector<std::string> functions;
    for (const card& in_play : world().all<card>()) {
        if (in_play.buff_card || in_play.on_board()) functions.push_back(in_play.CardFunction);
    }
    return functions;
}

std::string PracticeTable::report(Status status) {
    return report(text_of(status));
}

std::string PracticeTable::report(std::string_view status) {
    current().set(current().current_status, status);
    host.run(2);
    return handler().server_status;
}

std::string PracticeTable::begin_turn() {
    player_piece& player = current();
    report(Status::MyTurn);
    report(Status::GiveNewCards);
    // The choices of the last turn must be wiped before "ResetAll" is reported, because the
    // referee withholds that answer while an old card number still stands.
    player.SelectedCardNumber = no_card;
    player.SelectedCardNumberExtras = player.SelectedBoardPieces = player.PositionsWalkedOnTheBoard = not_ready;
    report(Status::ResetAll);
    return report(Status::SelectCard);
}

// Needs at least one card. The zone is tied to the main card's number, and the extras stay empty
// when there is only that card.
std::string PracticeTable::choose(const Choice& choice) {
    const int main_card = choice.cards.front()->CardIdNumber;
    std::string extras;
    std::string zones;
    for (const card* extra : std::span(choice.cards).subspan(1)) append_card_number(extras, extra->CardIdNumber);
    if (choice.zone) append_board_choice(zones, {main_card, *choice.zone});
    return choose(main_card, extras, zones);
}

std::string PracticeTable::choose(int main_card, std::string_view extras, std::string_view zones) {
    current().SelectedCardNumber = main_card;
    current().SelectedCardNumberExtras = extras;
    current().SelectedBoardPieces = zones;
    return report(Status::WaitForReciveSelectedCard);
}

// The pieces move one place per report, so the referee can stop the walk at any of them. The path
// goes out only at the end, and must be set before "NoMoreStepsLeft", which is not answered
// without it.
std::string PracticeTable::walk(const std::vector<int>& places) {
    const auto interrupted = [this] { return handler().answer().verdict != Verdict::acknowledged; };
    std::string path;
    report(Status::WalkSteps);
    for (const int index : places) {
        if (interrupted()) break;
        current().move_to(place(index));
        append_step(path, place(index));
        report(Status::WalkSteps);
    }
    // Kept now, because the closing report replaces the answer. The walk is closed even when it
    // was cut short.
    const std::string interruption = interrupted() ? handler().server_status : "";
    current().PositionsWalkedOnTheBoard = path;
    const std::string last = report(Status::NoMoreStepsLeft);
    return interruption.empty() ? last : interruption;
}

void PracticeTable::end_turn() {
    report(Status::Done);
}

std::string PracticeTable::play_stat(int stat) {
    begin_turn();
    // There has to be a card in the hand of the player at turn, as choose reads its number.
    choose({{hand_card(current().my_player_number)}, stat_zone(stat)});
    return walk();
}

void PracticeTable::drop_joiner() {
    player_piece& leaving = piece(joining_player);
    leaving.mp_unsync();
    leaving.destroy();
    host.run(2);
}

// The joiner starts on place 0 like a newcomer, even when it returns; sending it back to its old
// place is left to the referee.
void PracticeTable::seat_joiner() {
    auto& seated = static_cast<player_piece&>(*world().create(Kind::player_piece, {place(0)}));
    static_cast<runtime::Object&>(seated).end_step();  // Takes this device's number, which the next line replaces.
    seated.set(seated.my_player_number, joining_player);
    host.run(2);
}

}  // namespace kestrelan::rules
