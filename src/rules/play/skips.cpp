// The part of a resolution that decides whether the play is skipped.

#include "rules/play/resolution.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

constexpr int plays_before_jump = 2;

}  // namespace

void Resolution::apply_skips() {
    // Must come first, as every skip below asks for the protection found here.
    find_skip_protection();
    if (piece_.ReducedTurn > 0) {
        skip_unless_protected();
        // One owed skip is paid per play, even when a protection cancels it, so a debt of 2 lasts
        // for two plays.
        --piece_.ReducedTurn;
    }
    for (card& other : world_.all<card>()) {
        if (other.lasts_for(player_)) skip_by_lasting_effect(other);
        // Weather has no setter whose play would end its skips, and nobody who is skipped draws other weather.
        if (other.is_set_trap()) skip_by_trap(other);
    }
}

void Resolution::find_skip_protection() {
    GotAntiSkipTurn = play_.main_card && play_.main_card->has(keyword::anti_remove_turn);
    // GotAntiSkipTurn_cardID stays null here, so a lasting protection is not spent when the main
    // card already protects.
    if (GotAntiSkipTurn) return;
    GotAntiSkipTurn_cardID = world_.all<card>().find(
        [this](const card& effect) { return effect.lasts_for(player_) && effect.has(keyword::buff_anti_remove_turn); });
    GotAntiSkipTurn = GotAntiSkipTurn_cardID != nullptr;
}

void Resolution::skip_by_lasting_effect(card& effect) {
    if (effect.has(keyword::player_move_skip_next_turn)) {
        use_up(effect, TrapCardsUsed);
        skip_unless_protected();
    }
    if (effect.has(keyword::wait_2_turn_move_to_leader)) {
        // From a counter of 0, the first two plays are skipped with counts 1 and 2. The third
        // makes it 3, which uses up the card and asks publish for the jump.
        if (++effect.TurnCounter <= plays_before_jump) return skip_unless_protected();
        use_up(effect, TrapCardsUsed);
        PutPlayerNextToLeader = true;
    }
}

void Resolution::skip_by_trap(card& trap) {
    if (trap.has(keyword::other_reduce_turn)) {
        // The trap lasts until its setter plays again; until then it skips the plays of the other
        // player.
        if (trap.set_by(player_)) {
            use_up(trap, TrapCardsUsed);
        } else {
            skip_unless_protected();
        }
    }
    if (trap.has(keyword::pass_player_reduce_turn) || trap.has(keyword::choose_board_piece_to_skip_player_turn)) {
        if (trap.set_by(player_)) return use_up(trap, TrapCardsUsed);
        // Only players in AffectPlayers are skipped: those passed on a walk or hit in a chosen
        // zone.
        if (is_marked_by(trap)) skip_unless_protected();
    }
}

void Resolution::skip_unless_protected() {
    // GotAntiSkipTurn is not cleared, so one protection covers all skips of the same play.
    if (!GotAntiSkipTurn) SkipThisTurn = true;
    if (GotAntiSkipTurn_cardID) use_up(*GotAntiSkipTurn_cardID, SpecialCardsUsed);
}

}  // namespace kestrelan::rules
