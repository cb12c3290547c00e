/*
 * Clears traps and bans that would wait for a play that never comes, and settles by card count a
 * game that cannot go on. A dead game has to be proved by looking at what both players can still
 * play; the bare count takes the caller's word that the game is stuck.
 */
#include "rules/referee/deadlocks.hpp"

#include "rules/deck/dealing.hpp"
#include "rules/turn/player_piece.hpp"

namespace kestrelan::rules {
namespace {

bool skips_until_setter_plays(const card& trap) {
    return trap.has(keyword::other_reduce_turn) || trap.has(keyword::pass_player_reduce_turn) ||
           trap.has(keyword::choose_board_piece_to_skip_player_turn);
}

}  // namespace

void lift_what_only_a_play_would(runtime::World& world, int player) {
    const bool holds_a_card = world.all<card>().find([&](const card& held) { return held.in_hand_of(player); });
    const bool out_for_good = !has_cards_to_play(world, player);
    for (card& other : world.all<card>()) {
        const bool is_ban = other.lasts_for(player) && other.has(keyword::rule_cant_play_walk_next_turn);
        const bool is_skip = other.on_board() && other.set_by(player) && skips_until_setter_plays(other);
        // A ban goes only if the hand holds a card, a skip only if none can ever be played. A
        // player with an empty hand who can still draw leaves both in place.
        if ((is_ban && holds_a_card) || (is_skip && out_for_good)) put_back(other);
    }
}

// A host who is still alone has not lost to anyone yet. Asked first, as a look through the piles draws on the random
// generator.
std::optional<int> winner_of_dead_game(runtime::World& world, int player_at_turn) {
    const int opponent = opponent_of(player_at_turn);
    if (!piece_of(world, opponent)) return std::nullopt;
    if (has_cards_to_play(world, player_at_turn) || has_cards_to_play(world, opponent)) return std::nullopt;
    return winner_by_cards(world, player_at_turn);
}

std::optional<int> winner_by_cards(runtime::World& world, int player_at_turn) {
    const int opponent = opponent_of(player_at_turn);
    if (!piece_of(world, opponent)) return std::nullopt;
    const CardCounts counts = count_cards(world);
    // Strictly more is needed: 5 against 4 wins for the player at turn, 4 against 4 goes to the
    // opponent.
    return counts.of(player_at_turn) > counts.of(opponent) ? player_at_turn : opponent;
}

}  // namespace kestrelan::rules
