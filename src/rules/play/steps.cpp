// The part of a resolution that adds up the steps of the played cards and of the player's lasting effects.

#include <algorithm>

#include "rules/play/resolution.hpp"
#include "runtime/world.hpp"
#include "ui/queries.hpp"

namespace kestrelan::rules {
namespace {

/// What a card with a rule about the next card adds, when this is the next.
int bonus_for(const card& next, const card& waiting) {
    // The rules add up. A waiting card with both and a number of 3 brings 6 to a trap, but 3 to
    // another card.
    const int rules = int(waiting.has(keyword::rule_add_step_next_card)) +
                      int(waiting.has(keyword::rule_next_card_trap_add_step) && next.is(card_types::Trap));
    return rules * waiting.function_number();
}

bool waits_for_next_card(const card& played) {
    return played.has(keyword::rule_add_step_next_card) || played.has(keyword::rule_next_card_trap_add_step);
}

}  // namespace

void Resolution::count_steps() {
    // Each such effect of the opponent takes one step from every played card.
    const auto RemoveOnAllPlayedCards = std::ranges::count_if(world_.all<card>(), [this](const card& effect) {
        return effect.lasts_for(opponent_of(player_)) && effect.has(keyword::other_reduce_step_all_cards);
    });
    // The main card goes first and the extras follow in the order of choice, which decides which
    // card is next for a waiting one.
    count_played_card(*play_.main_card, int(RemoveOnAllPlayedCards));
    for (card* extra : extras_) {
        // played_cards finds the extras by this mark, so the card rules, traps, weather and
        // end_play see them only once this has run.
        extra->ComboCard = true;
        count_played_card(*extra, int(RemoveOnAllPlayedCards));
    }
}

void Resolution::count_played_card(card& played, int handicap) {
    // Clamped per card: with a handicap of 2, a card of 3 adds 1 and a card of 1 adds 0, taking
    // nothing from the others.
    AllowSteps += std::clamp(played.CardSteps - handicap, 0, most_steps);

    // The bonus is read before the next line replaces the waiting card, so it goes to one
    // following card only. If the last card waits, it stays in play_ for end_play to keep.
    if (rules_apply() && play_.AddStepNextCardID) AllowSteps += bonus_for(played, *play_.AddStepNextCardID);
    play_.AddStepNextCardID = rules_apply() && waits_for_next_card(played) ? &played : nullptr;

    // Clearing the weather also turns the rules back on at once, so the cards after this one and
    // the lasting effects already count with them. The card is used up before the reference to it
    // is cleared.
    if (played.has(keyword::remove_weather) && table_.weather.CurrentWeatherID) {
        use_up(*table_.weather.CurrentWeatherID, ComboCardsUsed);
        table_.weather.CurrentWeatherID = {};
        handler_.RulesApply = 1;
    }
    PlayedCardsUsed.push_back(played.CardIdNumber);
}

void Resolution::use_lasting_effects() {
    for (card& effect : world_.all<card>()) {
        if (effect.lasts_for(player_)) use_lasting_effect(effect);
    }
}

void Resolution::use_lasting_effect(card& effect) {
    // A rule is used up whether or not the weather lets it act.
    const auto spend = [&](Keyword rule) {
        if (effect.has(rule)) use_up(effect, SpecialCardsUsed);
        return rule_acts(effect, rule);
    };
    const int number = effect.function_number();

    if (spend(keyword::rule_add_step_next_card)) AllowSteps += number;
    // The amount is the card's own steps, which react_to_steps has raised, and not its function
    // number.
    if (spend(keyword::rule_generate_other_steps)) ForceSteps += effect.CardSteps;
    if (spend(keyword::rule_next_turn_add_step)) ForceSteps += number;
    if (spend(keyword::rule_next_card_trap_add_step) && play_.main_card->is(card_types::Trap)) AllowSteps += number;
    // mark_leaders or react_to_fall set this flag in an earlier play. The bonus does not depend on
    // RulesApply.
    if (effect.ActivateBuffCardNextTurn) {
        if (effect.has(keyword::other_in_trap_add_force_step)) ForceSteps += number;
        use_up(effect, SpecialCardsUsed);
    }
    if (effect.has(keyword::tophat_card) && table_.weather.brings(keyword::remove_hats)) {
        use_up(effect, SpecialCardsUsed);
    }
    // These only expire here. play_is_allowed has already looked at the walk ban, and the trap
    // protection was given in the play of the card itself.
    if (effect.has(keyword::rule_anti_trap_until_next_turn) || effect.has(keyword::rule_cant_play_walk_next_turn)) {
        use_up(effect, SpecialCardsUsed);
    }
    if (spend(keyword::rule_anti_trap_in_next_turn)) play_.GotAntiTrapCard = true;
    if (effect.has(keyword::rule_next_turn_reduce_step)) {
        if (rules_apply()) lose_steps(number);
        // A card that the skips have already put into TrapCardsUsed is not listed again as a
        // special card.
        if (std::ranges::count(TrapCardsUsed, effect.CardIdNumber) == 0) use_up(effect, SpecialCardsUsed);
    }
}

void Resolution::apply_card_rules() {
    // Still the types of the play before this one, since publish replaces them at the end.
    const bool follows_walk = std::ranges::count(runtime::split(table_.Last_played_card_types, ','), card_types::Walk);

    for (card* played : play_.played_cards(world_)) {
        // Stands before the rules test, so a trap takes aim even while the rules are off.
        if (played->has(keyword::choose_board_piece_to_skip_player_turn)) aim_at_chosen_zones(*played);
        if (!rules_apply()) continue;

        if (played->has(keyword::rule_last_player_walk_extra_step) && follows_walk) {
            AllowSteps += played->function_number();
        }
        if (played->has(keyword::rule_use_other_player_place)) append_use_others_place(AllowSpecialAbilities);
        if (played->has(keyword::rule_anti_trap_until_next_turn) || played->has(keyword::rule_anti_trap_in_next_turn)) {
            // Set before spring_traps runs, so the card already protects the play in which it is
            // played.
            play_.GotAntiTrapCard = true;
        }
        if (played->has(keyword::rule_cloudy_add_step) && table_.weather.brings(keyword::state_cloudy)) {
            AllowSteps += table_.weather.number();
        }
    }
}

void Resolution::aim_at_chosen_zones(card& trap) {
    for (const BoardChoice& choice : play_.zones) {
        // Each zone chosen for this trap gets its own draw, and only a draw above 50 hits. If all
        // miss, AffectPlayers gains nobody and end_trap_card puts an unmarked trap back.
        if (choice.card != trap.CardIdNumber || world_.random().whole(1, 100) <= 50) continue;
        for (const player_piece* hit : ui::instance_position_multiple<player_piece>(world_, choice.zone)) {
            // The player's own piece is spared even when it stands in the zone.
            if (hit != &piece_) trap.AffectPlayers.push_back(hit->my_player_number);
        }
    }
}

}  // namespace kestrelan::rules
