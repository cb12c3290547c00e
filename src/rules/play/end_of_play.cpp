/*
 * Decides where cards go once a play has been resolved. put_back_used_cards collects the cards
 * that the resolution flagged with SpecialCardUsed, spring_trap_zones reacts to the place where a
 * piece stands, and end_play sends each played card down a path chosen by its type. A card that
 * stays is either marked with buff_card as a lasting effect or handed to the board as a trap or
 * weather, and later resolutions find it by those marks.
 */
#include "rules/play/end_of_play.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "rules/board/board_queries.hpp"
#include "rules/deck/dealing.hpp"
#include "rules/play/duel.hpp"
#include "runtime/world.hpp"

namespace kestrelan::rules {
namespace {

// Rules that a later resolution reads from the lasting card. If a keyword is missing here, its
// card goes back into the deck at the end of its own play and the later part of its rule cannot
// act.
constexpr std::array lasting_on_walk_cards = {
    keyword::rule_anti_trap_until_next_turn, keyword::rule_anti_trap_in_next_turn, keyword::rule_next_turn_reduce_step,
    keyword::rule_cant_play_walk_next_turn,  keyword::wait_2_turn_move_to_leader,  keyword::rule_next_turn_add_step,
};

constexpr std::array lasting_on_special_cards = {
    keyword::buff_anti_remove_turn, keyword::anti_weather_card,         keyword::other_in_trap_add_force_step,
    keyword::tophat_card,           keyword::rule_generate_other_steps,
};

bool has_any(const card& played, std::span<const Keyword> keywords) {
    return std::ranges::any_of(keywords, [&](Keyword keyword) { return played.has(keyword); });
}

// Setting buff_card is what makes a card last; the duel, for one, looks for its defender by this
// mark.
void keep_or_put_back(card& played, bool lasts) {
    if (!lasts) return put_back(played);
    played.buff_card = 1;
    played.publish();
}

void mark_leaders(card& trap, int setter) {
    const runtime::World& world = trap.world();
    const board_piece_zone* leading = leading_zone(world);
    // The leaders' distance is saved because held_back_by later compares the pursuers with it.
    // With pieces at 7, 7 and 4 it is 7, and both pieces at 7 are marked. It is -1 when no zone
    // leads.
    trap.AffectPlayer_savedinfo = leading ? leading->AwayFromStart : -1;
    for (const player_piece& piece : world.all<player_piece>()) {
        if (distance_from_start(piece) == trap.AffectPlayer_savedinfo) {
            trap.AffectPlayers.push_back(piece.my_player_number);
        }
    }
    // When the setter is among the leaders, the trap holds the setter too and no effect is
    // activated. Otherwise the flag set below makes use_lasting_effect add forced steps later.
    if (trap.marks(setter)) return;
    for (card& effect : world.all<card>()) {
        if (effect.buff_card && effect.has(keyword::other_in_trap_add_force_step))
            effect.ActivateBuffCardNextTurn = true;
    }
}

void take_chosen_place(card& trap, const Play& play) {
    const auto chosen = play.zone_chosen_for(trap);
    if (!chosen) return;
    trap.AffectPlayersInZone = place_zone_at(trap.world(), *chosen);
    trap.AffectPlayersInZoneData = position_text(*chosen);
    trap.world().log("Synced Selected pos: " + trap.AffectPlayersInZoneData);
}

/// Answers whether the walk passed anyone.
bool mark_passed_players(card& trap, const Play& play, const Path& walked) {
    // Without a piece nobody counts as passed, so end_trap_card puts the trap back.
    if (!play.piece) return false;
    // Measured after the walk, so only pieces strictly behind the walker's new place were passed.
    // If the walker reaches 8, a bystander at 5 is marked and one at 8 is not.
    const int reached = distance_from_start(*play.piece);
    bool passed_anyone = false;
    for (const Bystander& bystander : player_get_walked_steps(trap.world(), walked)) {
        if (bystander.piece == play.piece.get() || bystander.zone->AwayFromStart >= reached) continue;
        trap.AffectPlayers.push_back(bystander.piece->my_player_number);
        passed_anyone = true;
    }
    return passed_anyone;
}

void end_walk_card(card& played, const Table& table, const Play& play) {
    // Under stat duels such a card stays on the table as the defender that fight_duels looks for
    // in a later play, so it needs its stat zone now.
    const bool defends = table.rulebook.stat_duels && played.has(keyword::choose_stats_number);
    if (defends) take_chosen_stat(played, play);
    keep_or_put_back(played, defends || has_any(played, lasting_on_walk_cards));
}

void end_trap_card(card& trap, const Table& table, const Play& play, const Path& walked) {
    // Tested first, so that a trap which the weather does not allow goes back before it is given
    // to the board or marks anyone.
    if (table.weather.brings(keyword::dont_save_traps)) return put_back(trap);

    // The trap belongs to the board from here on, so its setter is kept in a field of its own.
    trap.parent_player_number_last = play.player;
    trap.parent_player_number = the_board;
    if (trap.has(keyword::leader_force_max_steps_until_passed)) mark_leaders(trap, play.player);
    if (trap.has(keyword::choose_board_piece_to_set_trap)) take_chosen_place(trap, play);
    // aim_at_chosen_zones filled AffectPlayers during the resolution. If it is empty, the trap hit
    // nobody and has no use on the board.
    if (trap.has(keyword::choose_board_piece_to_skip_player_turn) && trap.AffectPlayers.empty()) return put_back(trap);
    // The marking runs only for traps with this keyword, and it has to wait until now because it
    // needs the finished walk.
    if (trap.has(keyword::pass_player_reduce_turn) && !mark_passed_players(trap, play, walked)) return put_back(trap);
    trap.publish();
}

void end_special_card(card& played, const Play& play) {
    // While StillActive is set, react_to_steps adds the opponent's steps to this card.
    played.StillActive = played.has(keyword::rule_generate_other_steps);
    // A card still waiting for a next card when the play ended also stays, so that
    // use_lasting_effect can pay its bonus in a later play.
    keep_or_put_back(played, has_any(played, lasting_on_special_cards) || &played == play.AddStepNextCardID.get());
}

}  // namespace

void put_back_used_cards(runtime::World& world) {
    for (card& in_play : world.all<card>()) {
        // After a duel both cards carry the winner as new_owner.
        if (in_play.SpecialCardUsed) put_back(in_play, in_play.new_owner);
    }
}

bool spring_trap_zones(const player_piece& piece) {
    bool caught = false;
    // The loop does not stop at the first hit: if the piece stands in the zones of two traps, both
    // go back.
    for (card& trap : piece.world().all<card>()) {
        if (trap.AffectPlayersInZone && trap.has(keyword::choose_board_piece_to_set_trap) &&
            trap.AffectPlayersInZone->contains(piece.position())) {
            piece.world().log("Player walked into a trap");
            put_back(trap);
            caught = true;
        }
    }
    return caught;
}

void end_play(runtime::World& world, const Table& table, const Play& play, const Path& walked) {
    // The list is gathered before the loop, so putting a card back does not disturb the walk
    // through it.
    for (card* played : play.played_cards(world)) {
        // refuse_play sets this on the main card, so a refused card is left where it is.
        if (played->DontRemoveThisCardAtEnd) continue;

        if (played->is(card_types::Walk)) {
            end_walk_card(*played, table, play);
        } else if (played->is(card_types::Trap)) {
            end_trap_card(*played, table, play, walked);
        } else if (played->is(card_types::Weather)) {
            make_board_weather(*played);
        } else if (played->is(card_types::Special)) {
            end_special_card(*played, play);
        } else {
            put_back(*played);
        }
    }
}

}  // namespace kestrelan::rules
