// The part of a resolution in which the board's traps and weather act on each played card.

#include <algorithm>

#include "rules/board/board_queries.hpp"
#include "rules/play/resolution.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {

void Resolution::spring_traps() {
    // The lasting effects and the card rules set this flag, so both must have run before the traps
    // do.
    if (play_.GotAntiTrapCard) return;
    for (const card* played : play_.played_cards(world_)) {
        for (card& trap : world_.all<card>()) {
            // Each trap meets each played card in turn, so a trap that should act once per play
            // has to check SpecialCardUsed.
            if (trap.is_set_trap() && falls_into(trap, *played)) react_to_fall();
        }
    }
}

bool Resolution::falls_into(card& trap, const card& played) {
    bool PlayerFallInTrap = false;
    if (trap.has(keyword::leader_force_max_steps_until_passed) && !trap.SpecialCardUsed) {
        PlayerFallInTrap = held_back_by(trap);
    }
    // use_up sets the flag tested here, so the trap acts on the first card only. With a number of
    // 2 and three played cards, the player loses 2 steps and not 6.
    if (trap.has(keyword::reduce_step_next_card) && !trap.SpecialCardUsed) {
        PlayerFallInTrap = true;
        lose_steps(trap.function_number());
        use_up(trap, TrapCardsUsed);
    }
    if (trap.has(keyword::only_step_if_walk) && played.is(card_types::Walk)) {
        PlayerFallInTrap = true;
        // This is a cap and not a loss: settle_steps applies it to the counted steps, and forced
        // steps still come on top.
        AllowStepsMax = std::min(AllowStepsMax, trap.function_number());
        use_up(trap, TrapCardsUsed);
    }
    return PlayerFallInTrap;
}

bool Resolution::held_back_by(card& leader_trap) {
    if (!is_marked_by(leader_trap)) return false;
    const board_piece_zone* pursuer =
        leading_zone(world_, [&](const player_piece& piece) { return !leader_trap.marks(piece.my_player_number); });
    // The trap ends once an unmarked piece is beyond the saved place. With 7 saved, a pursuer at 7
    // still leaves the leader held, while one at 8 frees the leader and uses up the trap. It also
    // ends when there is no pursuer at all.
    if (!pursuer || pursuer->AwayFromStart > leader_trap.AffectPlayer_savedinfo) {
        use_up(leader_trap, TrapCardsUsed);
        return false;
    }
    // This cap applies after the forced steps, so they cannot lift the player over it.
    AllowStepsMaxForce = std::min(AllowStepsMaxForce, leader_trap.function_number());
    return true;
}

void Resolution::react_to_fall() {
    for (card& effect : world_.all<card>()) {
        if (effect.lasts_for(opponent_of(player_)) && effect.has(keyword::other_in_trap_add_force_step)) {
            // The opponent gains from this fall only when its own next effects are counted.
            effect.ActivateBuffCardNextTurn = true;
        }
        if (effect.lasts_for(player_) && effect.has(keyword::remove_if_fall_in_trap)) use_up(effect, SpecialCardsUsed);
    }
}

void Resolution::apply_weather() {
    const Weather& weather = table_.weather;
    // Weather acts once for each played card, so two walk cards bring its walk bonus twice.
    for (const card* played : play_.played_cards(world_)) {
        if (weather.brings(keyword::reduce_step) && played->CardSteps > 0) lose_steps(weather.number());
        if (weather.brings(keyword::add_step_if_walk) && played->is(card_types::Walk)) AllowSteps += weather.number();
        if (weather.brings(keyword::add_step)) {
            AllowSteps += weather.number();
            // The weather's number is added and is also the cap. With 3 and a card of 5 steps the
            // sum is 8, which settle_steps cuts to 3 before forced steps.
            AllowStepsMax = std::min(AllowStepsMax, weather.number());
        }
    }
}

}  // namespace kestrelan::rules
