// Resolving one play: whether it may be made, the duel, and how far the player may walk.
#pragma once

#include <string>
#include <vector>

#include "rules/play/table.hpp"
#include "rules/referee/server_handler.hpp"

namespace kestrelan::rules {

/// Lives for the one step in which the referee resolves the choice on a piece.
class Resolution {
public:
    Resolution(Table& table, server_handler& handler, player_piece& piece);

    /// Writes the results into the handler, and answers what the rest of the turn needs to know.
    Play run();

private:
    static constexpr int most_steps = 1000;

    // resolution.cpp
    void read_choice();
    bool play_is_allowed();
    void refuse_play();
    void fight_duels();
    void settle_steps();
    void react_to_steps();
    void publish();

    // skips.cpp
    void apply_skips();
    void find_skip_protection();
    void skip_by_lasting_effect(card& effect);
    void skip_by_trap(card& trap);
    void skip_unless_protected();

    // steps.cpp
    void count_steps();
    void count_played_card(card& played, int handicap);
    void use_lasting_effects();
    void use_lasting_effect(card& effect);
    void apply_card_rules();
    void aim_at_chosen_zones(card& trap);

    // hazards.cpp
    void spring_traps();
    bool falls_into(card& trap, const card& played);
    bool held_back_by(card& leader_trap);
    void react_to_fall();
    void apply_weather();

    bool rules_apply() const { return handler_.RulesApply == 1; }
    bool rule_acts(const card& holder, Keyword rule) const { return rules_apply() && holder.has(rule); }
    bool is_marked_by(const card& trap) const;
    void lose_steps(int steps);
    /// The card goes back into the deck when the walk begins.
    static void use_up(card& used, CardNumbers& list);

    runtime::World& world_;
    Table& table_;
    server_handler& handler_;
    player_piece& piece_;
    const int player_;

    Play play_;
    std::vector<card*> extras_;  // In the order of their choice.
    std::string AllPlayedCardTypes;
    bool ThisCardCanBePlayed = true;
    bool SkipThisTurn = false;
    bool GotAntiSkipTurn = false;
    card* GotAntiSkipTurn_cardID = nullptr;  // None when the main card protects, which costs nothing.
    bool PutPlayerNextToLeader = false;

    int AllowSteps = 0;
    int AllowStepsMax = most_steps;
    int ForceSteps = 0;  // Added after that cap.
    int AllowStepsMaxForce = most_steps;

    CardNumbers PlayedCardsUsed;
    CardNumbers TrapCardsUsed;
    CardNumbers ComboCardsUsed;
    CardNumbers SpecialCardsUsed;
    std::string AllowSpecialAbilities;
};

}  // namespace kestrelan::rules
