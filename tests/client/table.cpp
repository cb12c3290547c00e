/*
 * Drives a match between two devices by running it until a condition holds, then giving a press
 * and the few frames in which it takes effect. The free functions look instances up in a player's
 * own world at each call, so host and joiner can be asked about the same piece and give different
 * answers.
 */
#include "table.hpp"

#include <stdexcept>

namespace kestrelan::client {

// Replaces an earlier match, so a test may call it in a loop, but references taken from host() or
// joiner() before are then dead.
void Table::sit_down(const support::DeckPlan& plan) {
    match.emplace(plan);
    host().hands_off = joiner().hands_off = true;
    await([&] { return rules::piece_of(host().world(), 2) && rules::piece_of(joiner().world(), 1); });
}

void Table::await(const std::function<bool()>& condition) {
    // An exception also leaves the calling test, which a failed expectation in a helper would not.
    if (!match->run_until(condition))
        throw std::runtime_error("Waited in vain at " + host().state().client_globals.TestData);
}

void Table::await(Player& player, rules::Status status) {
    await([&] { return referee(player).answer() == rules::Answer::to(status, piece(player).my_player_number); });
}

void Table::pick(Player& player, std::string_view label) {
    await(player, rules::Status::SelectCard);
    match->run(3 * steps_per_second);
    player.device.press(label);
    match->run(2);
}

void Table::press(Player& player, std::string_view caption) {
    player.device.press(caption);
    match->run(35);
}

void Table::click(Player& player, Vec2 in_room) {
    player.device.controls().click(player.world().view().to_screen()(in_room));
    match->run(3);
}

rules::player_piece& piece(Player& player) {
    // Dereferenced without a check: the player's own piece has to exist, as it does after
    // sit_down.
    return *rules::piece_of(player.world(), player.state().rules_globals.ThisPlayerNumber);
}

rules::server_handler& referee(Player& player) {
    return *player.world().first<rules::server_handler>();
}

rules::card* hand_card(Player& device, int player) {
    return device.world().all<rules::card>().find([&](const rules::card& card) { return card.in_hand_of(player); });
}

support::DeckPlan equal_cards(std::vector<std::string> stats, const std::string& values, int count) {
    return deck(std::move(stats), std::vector<support::CardPlan>(std::size_t(count), {"Twin", values}));
}

support::DeckPlan equal_walks(int steps, const std::string& function) {
    return deck({}, std::vector(6, board_card("Stride", "Walk", function, steps)));
}

}  // namespace kestrelan::client
