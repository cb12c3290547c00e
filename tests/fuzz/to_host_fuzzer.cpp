// What a joiner may send to a host in mid-game. The first byte picks the deck; after an "h" the host begins.
#include "app/rooms/board_map.hpp"
#include "rules/referee/server_handler.hpp"
#include "script.hpp"
#include "target.hpp"

namespace kestrelan::fuzz {
namespace {

using support::board_card;

/// Each does several things, and makes a deck together with a weather.
const support::CardPlan board_cards[] = {
    board_card("Pit", "Trap", "choose_board_piece_to_set_trap reduce_step_next_card 1", 0, 4),
    board_card("Net", "Trap", "leader_force_max_steps_until_passed pass_player_reduce_turn", 0, 4),
    board_card("Dart", "Trap", "choose_board_piece_to_skip_player_turn only_step_if_walk", 0, 4),
    board_card("Hop", "Walk", "wait_2_turn_move_to_leader rule_cant_play_walk_next_turn", 1, 4),
    board_card("Hat", "Special", "rule_generate_other_steps rule_add_step_next_card 1", 0, 4),
};

/// Beyond the board decks, a stat deck.
support::DeckPlan deck_numbered(std::size_t number) {
    if (number >= std::size(board_cards)) {
        return support::deck({"Speed", "Size"},
                             {{.name = "Hare", .values = "9,2", .picture = support::test_picture(1)}, {"Fox", "5,2"}});
    }
    const support::CardPlan& card = board_cards[number];
    return support::deck({}, {card, card, board_card("Gale", "Weather", "reduce_step 1")});
}

/// Installed once: making the pictures takes longer than many an input.
const std::vector<std::optional<support::DeckFiles>>& installed_decks() {
    static const auto decks = [] {
        std::vector<std::optional<support::DeckFiles>> made;
        for (std::size_t number = 0; number < 8; ++number) made.emplace_back(deck_numbered(number));
        return made;
    }();
    return decks;
}

std::string reports(std::initializer_list<const char*> statuses) {
    std::string script;
    for (const std::string status : statuses) script += "p current_status=" + status + "\nw 2\n";
    return script;
}

std::string place(std::size_t index) {
    return rules::position_text(app::board_places().at(index));
}

std::string arrival() {
    return "p my_player_number:2\np my_player_hash=Joiner\np under_status=none\nm p " + place(0) + "\n";
}

std::string joiners_turn(const std::string& zone) {
    return "p under_status=none\np SelectedCardNumber:-1\np SelectedCardNumberExtras=none\np SelectedBoardPieces=none\n"
           "p PositionsWalkedOnTheBoard=none\n" +
           reports({"MyTurn", "GiveNewCards", "ResetAll", "SelectCard"}) +
           "p SelectedCardNumber:$card\np SelectedCardNumberExtras=\np SelectedBoardPieces=$card," + zone + "\n" +
           reports({"WaitForReciveSelectedCard", "WalkSteps"}) + "m p " + place(3) +
           "\np PositionsWalkedOnTheBoard=" + place(1) + "|" + place(3) + "\n" +
           reports({"NoMoreStepsLeft", "RefillCards", "Done"});
}

/// While the host takes its own turn. Inputs grow from the seeds, and frames are most of an input's time: shorter
/// waits reach less, and longer ones no further.
std::string watching() {
    return "p current_status=\nw 30\np under_status=WaitForReciveSelectedCard\nw 25\n";
}

std::string call(const std::string& script, const std::string& argument) {
    return R"(c {"id":"1","script":")" + script + R"(","argument_count":1,"argument0":")" + argument + "\"}\nw 1\n";
}

}  // namespace

std::vector<std::string> seeds() {
    const std::string first_stat = "2784,2036";
    std::vector<std::string> scripts{
        "7j\n" + arrival() + joiners_turn(first_stat), "7h\n" + arrival() + watching() + joiners_turn(first_stat),
        "7j\n" + call("send_current_db", "cards") + call("send_file", "TESTDECK1.png") + call("send_box", "2"),
        "3j\n" + arrival() + "q my_player_number:2\nm p 1e38,-1e38\nb p hspeed:3e38\np x:1e300\n" +
            "k 240,38\nw 2\nk 240,38\np current_status=~Done\nw 2\nx p\nh turn_counter:1\n",
        "7h\n" + arrival() + assorted_messages()};
    for (std::size_t deck = 0; deck < std::size(board_cards); ++deck) {
        scripts.push_back(std::to_string(deck) + "j\n" + arrival() + "w 30\n" + joiners_turn(place(1)) + watching() +
                          joiners_turn(place(0)));
    }
    return scripts;
}

void run(std::string_view input) {
    if (input.size() < 2) return;
    support::Impostor joiner(support::Impostor::Role::joiner, installed_decks().at(std::size_t(input[0]) % 8));
    auto& referee = *joiner.victim().world().first<rules::server_handler>();
    if (input[1] != 'h') referee.set(referee.player_turn_index, rules::joining_player);
    follow_script(joiner, input.substr(2));
}

}  // namespace kestrelan::fuzz
