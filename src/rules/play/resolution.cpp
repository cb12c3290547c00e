/*
 * Works out one play from the choice on the piece to the results in the handler. The steps of run
 * share the members as running totals: AllowSteps and ForceSteps grow, the two caps shrink, and
 * the lists gather the numbers of used cards. Their order matters, since skips must be known
 * before the play is allowed, and the steps must be settled before other cards react to them. The
 * returned Play carries what end_play needs later.
 */
#include "rules/play/resolution.hpp"

#include <algorithm>

#include "rules/board/board_queries.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/play/duel.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {

// play_ reads player_, which works because player_ is declared before it in the class.
Resolution::Resolution(Table& table, server_handler& handler, player_piece& piece)
    : world_(handler.world()),
      table_(table),
      handler_(handler),
      piece_(piece),
      player_(piece.my_player_number),
      play_{.player = player_, .piece = piece} {}

Play Resolution::run() {
    read_choice();
    apply_skips();
    if (play_is_allowed()) {
        // From here the methods use main_card without a test, because play_is_allowed answers
        // false when there is none.
        fight_duels();
        count_steps();
        use_lasting_effects();
        apply_card_rules();
        spring_traps();
        apply_weather();
    } else {
        refuse_play();
    }
    // Runs for a refused play too. Nothing was counted then, so 0 steps are published.
    settle_steps();
    react_to_steps();
    publish();
    return play_;
}

// The choice may come from the other device, so every card that it names must be in the hand, and is played once.
void Resolution::read_choice() {
    // Gives null both for an unknown number and for a card that is not in this player's hand.
    const auto hand_card = [this](int number) {
        card* named = card_numbered(world_, number);
        return named && named->in_hand_of(player_) ? named : nullptr;
    };
    const auto extras = parse_card_numbers(piece_.SelectedCardNumberExtras);
    const auto zones = parse_board_choices(piece_.SelectedBoardPieces);
    play_.main_card = hand_card(piece_.SelectedCardNumber);
    // Text that cannot be parsed, or one zone chosen for a card outside the hand, refuses the
    // whole play.
    ThisCardCanBePlayed =
        play_.main_card && extras && zones && std::ranges::all_of(*zones, hand_card, &BoardChoice::card);
    if (!ThisCardCanBePlayed) return;

    play_.zones = *zones;
    AllPlayedCardTypes = play_.main_card->CardType;
    for (const int number : *extras) {
        card* extra = hand_card(number);
        // Naming the main card again, or one extra twice, would count its steps twice, so the play
        // is refused.
        if (!extra || extra == play_.main_card.get() || std::ranges::count(extras_, extra) > 0) {
            ThisCardCanBePlayed = false;
            return;
        }
        extras_.push_back(extra);
        AllPlayedCardTypes += "," + extra->CardType;
    }
}

bool Resolution::play_is_allowed() {
    // Every blocking effect is used up by the refusal, so the loop runs to its end. When no walk
    // card is played, use_lasting_effect lets the effect expire instead.
    for (card& effect : world_.all<card>()) {
        if (effect.lasts_for(player_) && rule_acts(effect, keyword::rule_cant_play_walk_next_turn) &&
            runtime::contains(AllPlayedCardTypes, card_types::Walk)) {
            ThisCardCanBePlayed = false;
            use_up(effect, SpecialCardsUsed);
        }
    }
    return ThisCardCanBePlayed && !SkipThisTurn;
}

void Resolution::refuse_play() {
    // The extras need no such mark: ComboCard is set only in count_steps, which a refused play
    // does not reach.
    if (play_.main_card) play_.main_card->DontRemoveThisCardAtEnd = true;
    for (card& effect : world_.all<card>()) {
        if (effect.lasts_for(player_) && effect.has(keyword::rule_generate_other_steps)) effect.StillActive = false;
    }
}

void Resolution::fight_duels() {
    if (!table_.rulebook.stat_duels) return;
    card& attacker = *play_.main_card;
    for (card& defender : world_.all<card>()) {
        // Defenders are cards that end_walk_card kept on the table from an earlier play.
        if (!defender.buff_card || !defender.has(keyword::choose_stats_number)) continue;
        take_chosen_stat(attacker, play_);
        const auto outcome = fight_duel(attacker, defender, handler_.CardStats);
        if (!outcome) continue;

        // Both cards get the winner as new owner, and put_back_used_cards passes that on.
        // Force_Player keeps the winner beyond this resolution, which ends with the step.
        attacker.new_owner = defender.new_owner = table_.Force_Player = outcome->winner;
        // Set directly and not through use_up, so the attacker's number stays out of
        // SpecialCardsUsed.
        attacker.SpecialCardUsed = true;
        use_up(defender, SpecialCardsUsed);
        append_duel(AllowSpecialAbilities, *outcome);
    }
}

// Counted steps are capped first, then forced steps are added, then the sum is held between 0 and
// the second cap. With 8 counted, a cap of 3 and 2 forced, the result is 5, or 4 if the second cap
// is 4. With 3 counted and -5 forced it is 0.
void Resolution::settle_steps() {
    // Forced steps can be negative, and a total of -1 would read as not ready for ever.
    AllowSteps = std::clamp(std::min(AllowSteps, AllowStepsMax) + ForceSteps, 0, AllowStepsMaxForce);
}

void Resolution::react_to_steps() {
    for (card& other : world_.all<card>()) {
        if (other.lasts_for(opponent_of(player_)) && other.has(keyword::rule_generate_other_steps) &&
            other.StillActive) {
            // The opponent's card saves up the steps of this play, and they become its forced
            // steps when use_lasting_effect spends it.
            other.CardSteps = std::min(other.CardSteps + AllowSteps, max_card_number);
            other.publish();
        }
        if (!other.on_board()) continue;
        if (other.has(keyword::if_walk_more_skip_next_turn) && table_.weather.WeatherAffectMe &&
            AllowSteps > other.function_number()) {
            ++piece_.ReducedTurn;
        }
        if (other.has(keyword::player_move_skip_next_turn) && AllowSteps > 0) {
            // The card moves from the board to the walking player as a lasting effect, which
            // skip_by_lasting_effect then turns into a skip.
            other.parent_player_number_last = the_board;
            other.parent_player_number = player_;
            other.buff_card = 1;
            other.publish();
        }
    }
}

void Resolution::publish() {
    // Overwritten only here, because apply_card_rules still needs the types of the play before.
    table_.Last_played_card_types = AllPlayedCardTypes;
    if (table_.rulebook.card_counts) {
        play_.counts = count_cards(world_);
        append_counts(AllowSpecialAbilities, *play_.counts);
    }
    const auto jump = PutPlayerNextToLeader ? board_get_leader_free_pos(world_) : std::nullopt;

    // Left empty when no jump is due or no free place was found.
    handler_.AutoSetPosTo = jump ? position_text(*jump, jump_separator) : "";
    handler_.AllowSteps = AllowSteps;
    handler_.GotAntiTrapCard = play_.GotAntiTrapCard;
    handler_.PlayedCardsUsed = card_numbers_text(PlayedCardsUsed);
    handler_.TrapCardsUsed = card_numbers_text(TrapCardsUsed);
    handler_.ComboCardsUsed = card_numbers_text(ComboCardsUsed);
    handler_.SpecialCardsUsed = card_numbers_text(SpecialCardsUsed);
    handler_.AllowSpecialAbilities = AllowSpecialAbilities;
    // Comes after all the fields are written, so they are complete when it runs.
    handler_.mp_map_syncIn();
}

bool Resolution::is_marked_by(const card& trap) const {
    world_.log("ONLY AFFECT: " + card_numbers_text(trap.AffectPlayers));
    return trap.marks(player_);
}

void Resolution::lose_steps(int steps) {
    // The floor keeps an early loss from eating later gains: 2 steps less 5 is 0, and 3 more then
    // make 3.
    AllowSteps = std::max(AllowSteps - steps, 0);
}

void Resolution::use_up(card& used, CardNumbers& list) {
    // The flag is what put_back_used_cards looks for, while the list only tells the handler which
    // cards were used.
    used.SpecialCardUsed = true;
    list.push_back(used.CardIdNumber);
}

}  // namespace kestrelan::rules
