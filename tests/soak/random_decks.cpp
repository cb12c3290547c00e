/*
 * Makes up decks for the soak, either of stat cards alone or for the board, by drawing from the
 * tables below. Both kinds end in dressed(), which adds what the rules of play do not depend on:
 * names, pictures and a removed card. Several limits on steps and keywords are there to keep a
 * game moving towards its end. The draws share the caller's generator, so a new draw or a longer
 * table changes the decks that a seed gives.
 */
#include "random_decks.hpp"

#include <array>
#include <span>
#include <string>

#include "rules/cards/keywords.hpp"
#include "runtime/text.hpp"

namespace kestrelan::soak {
namespace {

using namespace rules::keyword;
using namespace rules::card_types;
using rules::Keyword;
using runtime::Random;
using support::CardPlan;
using support::DeckPlan;

// Decks take a run of these from the front, so the later names turn up just in decks with many
// stats.
constexpr std::array stat_names = {"Speed", "Top size", "winner2", "Größe", "myvalue",
                                   "Age",   "7",        "Luck",    "Wit",   "Grit"};
// The repeated 2 and 3 make ties likelier. The empty one and "tall" are no numbers, and the
// auditor reckons them as 0.
constexpr std::array stat_values = {"1", "2", "2", "3", "3", "4", "10", "2.5", "-3", "", "tall"};

constexpr std::array any_card_keywords = {
    anti_remove_turn,       remove_weather,        rule_cloudy_add_step,        rule_last_player_walk_extra_step,
    rule_place_all_cards,   rule_place_extra_card, rule_use_other_player_place, other_reduce_step_all_cards,
    remove_if_fall_in_trap,
};
constexpr std::array walk_keywords = {
    rule_anti_trap_in_next_turn, rule_anti_trap_until_next_turn, rule_cant_play_walk_next_turn,
    rule_next_turn_add_step,     rule_next_turn_reduce_step,     wait_2_turn_move_to_leader,
};
constexpr std::array special_keywords = {
    anti_weather_card,
    buff_anti_remove_turn,
    other_in_trap_add_force_step,
    rule_add_step_next_card,
    rule_generate_other_steps,
    rule_next_card_trap_add_step,
    tophat_card,
};
constexpr std::array trap_keywords = {
    choose_board_piece_to_set_trap,
    choose_board_piece_to_skip_player_turn,
    leader_force_max_steps_until_passed,
    only_step_if_walk,
    other_reduce_turn,
    pass_player_reduce_turn,
    player_move_skip_next_turn,
    reduce_step_next_card,
};
constexpr std::array weather_keywords = {
    add_step,    add_step_if_walk, dont_save_traps,  if_walk_more_skip_next_turn,
    reduce_step, remove_hats,      rules_dont_apply, state_cloudy,
};

// The keywords are a view of one of the tables above, which must therefore live as long as the
// program does.
struct Suit {
    std::string_view type;
    std::span<const Keyword> keywords;
};

constexpr std::array<Suit, 4> suits = {
    {{Walk, walk_keywords}, {Special, special_keywords}, {Trap, trap_keywords}, {Weather, weather_keywords}}};

template <class List>
auto one_of(const List& list, Random& random) {
    // whole() is given the last index as its upper end, so the list must not be empty.
    return list[std::size_t(random.whole(0, int(list.size()) - 1))];
}

std::vector<std::string> some_stat_names(Random& random) {
    return {stat_names.begin(), stat_names.begin() + random.whole(1, stat_names.size())};
}

CardPlan stat_card(std::size_t stats, Random& random) {
    CardPlan plan;
    // One value for each stat, with a comma after the last as well: three stats may give
    // "2,tall,-3,". Values are found by their place, so the closing comma does no harm.
    for (std::size_t stat = 0; stat < stats; ++stat) plan.values += std::string(one_of(stat_values, random)) + ",";
    return plan;
}

CardPlan keyword_card(int fewest_steps, Random& random) {
    const Suit suit = one_of(suits, random);
    // The first keyword fits the card's type. The second may go on any card, and the stray one may
    // belong to another type altogether.
    std::string function(one_of(suit.keywords, random));
    if (random.chance(0.4)) function.append(" ").append(one_of(any_card_keywords, random));
    // The digit in this one would make a weather's number 21, under which nobody walks again.
    const Keyword stray = one_of(one_of(suits, random).keywords, random);
    if (random.chance(0.2) && stray != wait_2_turn_move_to_leader) function.append(" ").append(stray);
    function += " " + std::to_string(random.whole(1, 2));

    // Traps can skip the other player for as long as they keep coming, so their setter has to get on.
    const int steps = suit.type == Trap ? random.whole(4, 5) : random.whole(fewest_steps, 5);
    return support::board_card("", std::string(suit.type), function, steps, random.whole(1, 2));
}

/// Adds names, a few pictures of one to three chunks, and perhaps a gap in the ids.
DeckPlan dressed(DeckPlan deck, Random& random) {
    for (int number = 0; CardPlan & plan : deck.cards) {
        plan.name = "Card " + std::to_string(++number);
        if (random.chance(0.3)) plan.picture = support::test_picture(number, random.whole(4, 20), 20);
    }
    // Put in front after the naming, so that "Card 1" is then second in the list and the removed
    // card still takes up the first place, which the auditor's plan_of() counts as record 1.
    if (random.chance(0.3)) deck.cards.insert(deck.cards.begin(), {.name = "Removed", .removed = true});
    return deck;
}

}  // namespace

DeckPlan random_stat_deck(Random& random) {
    DeckPlan deck{some_stat_names(random)};
    for (int cards = random.whole(2, 6); cards > 0; --cards) deck.cards.push_back(stat_card(deck.stats.size(), random));
    return dressed(std::move(deck), random);
}

DeckPlan random_board_deck(Random& random) {
    DeckPlan deck;
    // A few decks have no plain walking cards at all, so each of their non-trap cards gets at
    // least 4 steps instead of possibly none.
    if (random.chance(0.15)) {
        for (int cards = random.whole(1, 5); cards > 0; --cards) deck.cards.push_back(keyword_card(4, random));
        // The jump takes a leader one place back, which without plain cards can undo every step, by the rules.
        for (CardPlan& plan : deck.cards) {
            // keyword_card() keeps this one out of the stray keywords but can still draw it as a
            // Walk card's own, so it is taken out here.
            plan.function = runtime::replace_all(plan.function, wait_2_turn_move_to_leader, "");
        }
        return dressed(std::move(deck), random);
    }

    // Plain cards of 4 to 7 steps without keywords, so that the pieces get on even when the
    // keyword cards drawn next have 0 steps.
    for (int cards = random.whole(3, 5); cards > 0; --cards) {
        deck.cards.push_back(support::board_card("", std::string(Walk), "", random.whole(4, 7), random.whole(1, 2)));
    }
    for (int cards = random.whole(4, 10); cards > 0; --cards) deck.cards.push_back(keyword_card(0, random));
    if (random.chance(0.3)) {
        deck.stats = some_stat_names(random);
        for (int cards = random.whole(2, 4); cards > 0; --cards) {
            deck.cards.push_back(stat_card(deck.stats.size(), random));
            // A stat card on the board may also move its player, by up to 4 steps.
            deck.cards.back().steps = random.whole(0, 4);
        }
    }
    return dressed(std::move(deck), random);
}

}  // namespace kestrelan::soak
